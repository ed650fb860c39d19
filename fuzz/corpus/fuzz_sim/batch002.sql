-- Address changes that take effect on a later date.
CREATE TABLE dbo.AdresseZukunft (
    AdrNr     int NOT NULL,
    GueltigAb datetime NOT NULL,
    Name      varchar(40) NULL,
    Vorname   varchar(30) NULL,
    Strasse   varchar(40) NULL,
    PLZ       varchar(15) NULL,
    Ort       varchar(40) NULL,
    Telefon1  varchar(40) NULL,
    Telefon3  varchar(80) NULL,
    CONSTRAINT PK_AdresseZukunft PRIMARY KEY (AdrNr, GueltigAb)
)