-- Contacts with an address (letters, calls, documents).
CREATE TABLE dbo.Kontakt (
    LfdNr    int NOT NULL,
    AdrNr    int NULL,
    Datum    datetime NULL,
    Betreff  varchar(100) NULL,
    Benutzer varchar(20) NULL,
    WordFile varchar(120) NULL,
    CONSTRAINT PK_Kontakt PRIMARY KEY (LfdNr)
)