-- Change log of the forms.
CREATE TABLE dbo.LogAnd (
    LfdNr    int NOT NULL,
    Datum    datetime NULL,
    Benutzer varchar(20) NULL,
    AdrNr    int NULL,
    CONSTRAINT PK_LogAnd PRIMARY KEY (LfdNr)
)