-- Interest groups and associations an address can belong to.
CREATE TABLE dbo.Inter (
    Kennung     varchar(20) NOT NULL,
    Bezeichnung varchar(60) NULL,
    CONSTRAINT PK_Inter PRIMARY KEY (Kennung)
)