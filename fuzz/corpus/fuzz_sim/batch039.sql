-- Towns by postcode.
CREATE TABLE dbo.d_orte (
    Nr  int NOT NULL,
    PLZ varchar(10) NULL,
    Ort varchar(40) NULL
)