-- Receivables (fees due) per member, contract and period.
CREATE TABLE dbo.MgSolln (
    AdrNr     int NOT NULL,
    VertragNr varchar(10) NOT NULL,
    Jahr      smallint NOT NULL,
    Monat     smallint NOT NULL,
    Art       smallint NULL,
    ArtName   varchar(60) NULL,
    Betrag    decimal(19,8) NULL,
    Offen     char(1) NULL,
    RgNr      int NULL,
    CONSTRAINT PK_MgSolln PRIMARY KEY (AdrNr, VertragNr, Jahr, Monat)
)