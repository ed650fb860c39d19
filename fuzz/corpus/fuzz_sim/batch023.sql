-- Interest groups of an address.
CREATE TABLE dbo.Interes (
    AdrNr   int NOT NULL,
    Kennung varchar(20) NOT NULL,
    CONSTRAINT PK_Interes PRIMARY KEY (AdrNr, Kennung)
)