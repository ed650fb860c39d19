-- Further interest groups of an address (second list).
CREATE TABLE dbo.Interes1 (
    AdrNr     int NOT NULL,
    Kennung   varchar(20) NOT NULL,
    Bemerkung varchar(100) NULL,
    CONSTRAINT PK_Interes1 PRIMARY KEY (AdrNr, Kennung)
)