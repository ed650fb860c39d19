-- A database of another product on the same server; the updater must leave it alone.
CREATE TABLE dbo.Artikel (
    ArtikelNr   varchar(20) NOT NULL,
    Bezeichnung varchar(80) NULL,
    Bestand     int NULL,
    Lagerort    varchar(20) NULL,
    CONSTRAINT PK_Artikel PRIMARY KEY (ArtikelNr)
)