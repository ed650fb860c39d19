-- Fee contracts of the members.
CREATE TABLE dbo.MgVert (
    AdrNr        int NOT NULL,
    VertragNr    varchar(10) NOT NULL,
    Art          smallint NULL,
    ArtName      varchar(60) NULL,
    Sollstellung varchar(20) NULL,
    VertragBegin datetime NULL,
    VertragEnde  datetime NULL,
    Betrag       decimal(19,8) NULL,
    AbwAdrNr     int NULL,
    CONSTRAINT PK_MgVert PRIMARY KEY (AdrNr, VertragNr)
)