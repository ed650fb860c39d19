-- Bookings of the ledger.
CREATE TABLE dbo.F5BEW4 (
    BUCHJAHR    smallint NOT NULL,
    InterneNr   int NOT NULL,
    LfdNr       int NOT NULL,
    SUCHTEXT    varchar(20) NULL,
    DIALOG_STAP char(1) NULL,
    DATUM       datetime NULL,
    BELEGNR     int NULL,
    KONTO       int NULL,
    GEGENKONTO  int NULL,
    SOLL        decimal(19,8) NULL,
    HABEN       decimal(19,8) NULL,
    [TEXT]      varchar(60) NULL,
    KOST        int NULL,
    CONSTRAINT PK_F5BEW4 PRIMARY KEY (BUCHJAHR, InterneNr, LfdNr)
)