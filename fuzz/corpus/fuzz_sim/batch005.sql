-- Settings of the database itself (one row).
CREATE TABLE dbo.PASSDB (
    Nr              int NOT NULL,
    Datenbank       varchar(50) NULL,
    Programmversion varchar(20) NULL,
    CONSTRAINT PK_PASSDB PRIMARY KEY (Nr)
)