-- Work copy of F5Bew4s per user.
CREATE TABLE dbo.F5BEW4STMP (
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
    Benutzer    varchar(20) NULL,
    CONSTRAINT PK_F5BEW4STMP PRIMARY KEY (BUCHJAHR, LfdNr)
)