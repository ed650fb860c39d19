-- Users of the product.
CREATE TABLE dbo.PASS (
    BENUTZER varchar(20) NOT NULL,
    Name     varchar(40) NULL,
    Passwort varchar(20) NULL,
    Gruppe   varchar(20) NULL,
    CONSTRAINT PK_PASS PRIMARY KEY (BENUTZER)
)