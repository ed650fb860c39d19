-- Work copy of F5BEW4 per user.
CREATE TABLE dbo.F5bew4Tmp (
    Benutzer   varchar(20) NOT NULL,
    BUCHJAHR   smallint NOT NULL,
    InterneNr  int NOT NULL,
    LfdNr      int NOT NULL,
    DATUM      datetime NULL,
    KONTO      int NULL,
    GEGENKONTO int NULL,
    SOLL       decimal(19,8) NULL,
    HABEN      decimal(19,8) NULL,
    [TEXT]     varchar(60) NULL,
    CONSTRAINT PK_F5bew4Tmp PRIMARY KEY (Benutzer, BUCHJAHR, InterneNr, LfdNr)
)