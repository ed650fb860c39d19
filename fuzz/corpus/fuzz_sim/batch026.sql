-- Log of address changes (previous field values).
CREATE TABLE dbo.LogAdr (
    LfdNr    int NOT NULL,
    AdrNr    int NULL,
    Datum    datetime NULL,
    Benutzer varchar(20) NULL,
    Name     varchar(40) NULL,
    Telefon3 varchar(80) NULL,
    CONSTRAINT PK_LogAdr PRIMARY KEY (LfdNr)
)