-- Archive of F5Bew4s.
CREATE TABLE dbo.F5Bw4sa (
    BUCHJAHR    smallint NOT NULL,
    Stapel      varchar(20) NOT NULL,
    LfdNr       int NOT NULL,
    Datum       datetime NULL,
    BelegNr     int NULL,
    Konto       int NULL,
    GegenKonto  int NULL,
    Soll        decimal(19,8) NULL,
    Haben       decimal(19,8) NULL,
    BuchngsText varchar(60) NULL,
    KoSt        int NULL,
    CONSTRAINT PK_F5Bw4sa PRIMARY KEY (BUCHJAHR, LfdNr)
)