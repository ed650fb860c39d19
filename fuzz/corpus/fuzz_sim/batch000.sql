-- Base schema of the Norvan club-management product: the tables that the
-- updater expects to find in every product database (the system database
-- Norvan and every tenant database) before its first run.
--
-- Each table carries the columns that the updater reads, updates, widens or
-- keys on, plus a few further columns that make the sample data readable.
-- It holds none of the columns, tables, keys or indexes that the updater adds
-- itself, so that a database built from this script goes through every
-- one-time conversion on its first update.
--
-- Where the updater changes a column or a key, the form here is the old one
-- it expects: text columns it widens are narrower here; keys it drops and
-- rebuilds have their old name and columns (PK_F5DAT on STEUERSCHL, PK_W_vorl
-- without LfdNr, PK_Sportarten and PK_fachverbaende on KZ and NUMMER, the keys
-- of AdrSArt and SportartenV without a running number). d_blz, d_orte, d_str
-- and Doomy have no key: the updater gives them their first one.
--
-- The script creates its tables in the current database; it holds no
-- CREATE DATABASE and no USE, so it can be applied to any database.
-- Plain T-SQL, batches separated by GO; the file is UTF-8 (a few column names
-- carry umlauts), so run it with sqlcmd -f 65001 on a real server.


-- Sports of a member: one row per address and sport.
CREATE TABLE dbo.AdrSArt (
    AdrNr      int NOT NULL,
    SArt       varchar(10) NOT NULL,
    KZ         varchar(30) NULL,
    SPORTART   varchar(60) NULL,
    FACHVERBAN varchar(60) NULL,
    VerbandNr  varchar(10) NULL,
    Eintritt   datetime NULL,
    Austritt   datetime NULL,
    CONSTRAINT PK_AdrSArt PRIMARY KEY (AdrNr, SArt)
)