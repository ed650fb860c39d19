-- Sports per regional sports federation.
CREATE TABLE dbo.Sportarten (
    KZ        varchar(30) NOT NULL,
    NUMMER    varchar(10) NOT NULL,
    SPORTART  varchar(60) NULL,
    VerbandNr varchar(10) NULL,
    CONSTRAINT PK_Sportarten PRIMARY KEY (KZ, NUMMER)
)