-- Cash and bank books.
CREATE TABLE dbo.F5Kasses (
    Konto       int NOT NULL,
    Bezeichnung varchar(40) NULL,
    KB          char(1) NULL,
    AktBelegNr  int NULL,
    CONSTRAINT PK_F5Kasses PRIMARY KEY (Konto)
)