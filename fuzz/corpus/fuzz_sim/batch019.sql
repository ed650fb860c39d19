-- Saved column layouts of the bookkeeping views, per user.
CREATE TABLE dbo.F5Sicht (
    Benutzer varchar(20) NOT NULL,
    Ansicht  varchar(50) NOT NULL,
    Spalten  varchar(1000) NULL,
    CONSTRAINT PK_F5Sicht PRIMARY KEY (Benutzer, Ansicht)
)