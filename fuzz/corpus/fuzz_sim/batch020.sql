-- Cost centres.
CREATE TABLE dbo.F6KOST (
    KoSt           int NOT NULL,
    Bezeichnung    varchar(60) NULL,
    Verantwortlich varchar(60) NULL,
    CONSTRAINT PK_F6KOST PRIMARY KEY (KoSt)
)