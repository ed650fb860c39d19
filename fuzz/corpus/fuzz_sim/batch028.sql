-- Master record of the club (one row).
CREATE TABLE dbo.Mandstam (
    MandNr       int NOT NULL,
    Name1        varchar(60) NULL,
    Name2        varchar(60) NULL,
    Strasse      varchar(40) NULL,
    PLZ          varchar(15) NULL,
    Ort          varchar(40) NULL,
    Telefon      varchar(40) NULL,
    Steuernummer varchar(20) NULL,
    Bank1        varchar(80) NULL,
    Konto1       varchar(15) NULL,
    BLZ1         varchar(10) NULL,
    Fibukonto1   int NULL,
    Bank2        varchar(80) NULL,
    Konto2       varchar(15) NULL,
    BLZ2         varchar(10) NULL,
    Fibukonto2   int NULL,
    Bank3        varchar(80) NULL,
    Konto3       varchar(15) NULL,
    BLZ3         varchar(10) NULL,
    Fibukonto3   int NULL,
    CONSTRAINT PK_Mandstam PRIMARY KEY (MandNr)
)