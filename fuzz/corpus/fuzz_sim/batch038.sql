-- German bank sort codes.
CREATE TABLE dbo.d_blz (
    BLZ   varchar(8) NOT NULL,
    LfdNr int NULL,
    BANK  varchar(27) NULL,
    ORT   varchar(35) NULL
)