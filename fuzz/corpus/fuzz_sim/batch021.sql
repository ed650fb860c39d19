-- Earlier states of addresses (address history).
CREATE TABLE dbo.HyAdresse (
    AdrNr    int NOT NULL,
    LfdNr    int NOT NULL,
    Datum    datetime NULL,
    Name     varchar(40) NULL,
    Vorname  varchar(30) NULL,
    Strasse  varchar(40) NULL,
    PLZ      varchar(15) NULL,
    Ort      varchar(40) NULL,
    Vorwahl  varchar(10) NULL,
    Telefon1 varchar(40) NULL,
    Telefon3 varchar(80) NULL,
    CONSTRAINT PK_HyAdresse PRIMARY KEY (AdrNr, LfdNr)
)