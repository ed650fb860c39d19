-- Archive of F5BEW4SG.
CREATE TABLE dbo.F5BW4SGA (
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
    CONSTRAINT PK_F5BW4SGA PRIMARY KEY (BUCHJAHR, LfdNr)
)