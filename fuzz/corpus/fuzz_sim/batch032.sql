-- Direct debits drawn from members.
CREATE TABLE dbo.MgLast (
    LfdNr     int NOT NULL,
    AdrNr     int NULL,
    VertragNr varchar(10) NULL,
    Jahr      smallint NULL,
    Zeitraum  smallint NULL,
    Art       smallint NULL,
    Betrag    decimal(19,8) NULL,
    Datum     datetime NULL,
    CONSTRAINT PK_MgLast PRIMARY KEY (LfdNr)
)