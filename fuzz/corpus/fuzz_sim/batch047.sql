-- Suppliers; same table name as in the club product, different layout.
CREATE TABLE dbo.Adresse (
    LiefNr  int NOT NULL,
    Firma   varchar(80) NULL,
    Ort     varchar(40) NULL,
    CONSTRAINT PK_Adresse PRIMARY KEY (LiefNr)
)