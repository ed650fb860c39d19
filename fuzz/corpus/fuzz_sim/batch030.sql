-- Fee kinds.
CREATE TABLE dbo.Mgart (
    Art          smallint NOT NULL,
    Bezeichnung  varchar(60) NULL,
    Betrag       decimal(19,8) NULL,
    Sollstellung varchar(20) NULL,
    Konto        int NULL,
    CONSTRAINT PK_Mgart PRIMARY KEY (Art)
)