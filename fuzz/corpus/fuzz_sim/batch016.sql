-- Bookkeeping settings per booking year.
CREATE TABLE dbo.F5einst (
    BUCHJAHR     smallint NOT NULL,
    MONAT        smallint NULL,
    Kontenrahmen varchar(10) NULL,
    CONSTRAINT PK_F5einst PRIMARY KEY (BUCHJAHR)
)