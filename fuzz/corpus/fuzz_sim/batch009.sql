-- Booking texts with their accounts.
CREATE TABLE dbo.F5BuText (
    Nr         int NOT NULL,
    [Text]     varchar(60) NULL,
    Konto      int NULL,
    GegenKonto int NULL,
    CONSTRAINT PK_F5BuText PRIMARY KEY (Nr)
)