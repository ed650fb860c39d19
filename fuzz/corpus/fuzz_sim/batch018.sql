-- Key figures of balance sheet and income statement.
CREATE TABLE dbo.F5kennz (
    BILANZ_GUV varchar(6) NOT NULL,
    KENNZAHLH  varchar(4) NOT NULL,
    BEZEICHG   varchar(100) NULL,
    CONSTRAINT PK_F5kennz PRIMARY KEY (BILANZ_GUV, KENNZAHLH)
)