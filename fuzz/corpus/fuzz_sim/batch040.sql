-- Streets by postcode.
CREATE TABLE dbo.d_str (
    Nr      int NOT NULL,
    PLZ     varchar(10) NULL,
    Ort     varchar(40) NULL,
    Strasse varchar(60) NULL
)