-- Tax keys: which VAT rate books to which tax accounts.
CREATE TABLE dbo.F5Dat (
    STEUERSCHL smallint NOT NULL,
    MWSTKTO    int NULL,
    VORST_KTO  int NULL,
    BFG_BASIS  smallint NULL,
    BFB_GGKTO  smallint NULL,
    BEG        varchar(5) NULL,
    CONSTRAINT PK_F5DAT PRIMARY KEY (STEUERSCHL)
)