-- Due dates of a fee kind.
CREATE TABLE dbo.MgArtDat (
    Art   smallint NOT NULL,
    Datum datetime NOT NULL,
    CONSTRAINT PK_MgArtDat PRIMARY KEY (Art, Datum)
)