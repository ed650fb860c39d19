-- Settings of the tenant, one row.
CREATE TABLE dbo.EINST (
    Nr             int NOT NULL,
    LIFERNR        int NULL,
    ANGEBNR        int NULL,
    RECHNR         int NULL,
    MwStSatz       decimal(5,2) NULL,
    Waehrung       varchar(3) NULL,
    Sicherungspfad varchar(240) NULL,
    CONSTRAINT PK_EINST PRIMARY KEY (Nr)
)