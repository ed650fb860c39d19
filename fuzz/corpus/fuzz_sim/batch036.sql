-- Sports that the club offers.
CREATE TABLE dbo.SportartenV (
    NUMMER    varchar(10) NOT NULL,
    SPORTART  varchar(60) NULL,
    VerbandNr varchar(10) NULL,
    KZ        varchar(30) NULL,
    CONSTRAINT PK_SportartenV PRIMARY KEY (NUMMER)
)