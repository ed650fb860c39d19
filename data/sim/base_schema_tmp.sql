-- Base schema of a temporary database of the Norvan product (NorvanTMP...):
-- the invoice work tables in which the product prepares invoices and
-- dunning letters before they are written to a tenant database.
--
-- The updater widens the first invoice text of each work table; here the
-- texts have their old width of 60 characters. The script creates its tables
-- in the current database (no CREATE DATABASE, no USE).

-- Dunning and invoice letters being prepared, one row per letter line.
CREATE TABLE dbo.RgTmp (
    Benutzer   varchar(20) NOT NULL,
    LfdNr      int NOT NULL,
    AdrNr      int NULL,
    RgNr       int NULL,
    Tekst1     varchar(60) NULL,
    Betrag     decimal(19,8) NULL,
    CONSTRAINT PK_RgTmp PRIMARY KEY (Benutzer, LfdNr)
)
GO

-- Invoice being prepared, with its first line only (quick invoices).
CREATE TABLE dbo.Rechtmp (
    Benutzer   varchar(20) NOT NULL,
    RechNummer int NOT NULL,
    KUNDE      int NULL,
    Datum      datetime NULL,
    Text1_1    varchar(60) NULL,
    Text2_1    varchar(60) NULL,
    Brutto_1   decimal(19,8) NULL,
    CONSTRAINT PK_Rechtmp PRIMARY KEY (Benutzer, RechNummer)
)
GO

-- Invoice being prepared, with all ten lines.
CREATE TABLE dbo.Rechntmp (
    Benutzer   varchar(20) NOT NULL,
    RechNummer int NOT NULL,
    FORM_ART   varchar(20) NULL,
    KUNDE      int NULL,
    Datum      datetime NULL,
    Text1_1    varchar(60) NULL,
    Text2_1    varchar(60) NULL,
    Anzahl_1   decimal(19,8) NULL,
    Brutto_1   decimal(19,8) NULL,
    Text1_2    varchar(60) NULL,
    Text2_2    varchar(60) NULL,
    Anzahl_2   decimal(19,8) NULL,
    Brutto_2   decimal(19,8) NULL,
    Text1_3    varchar(60) NULL,
    Text2_3    varchar(60) NULL,
    Anzahl_3   decimal(19,8) NULL,
    Brutto_3   decimal(19,8) NULL,
    Text1_4    varchar(60) NULL,
    Text2_4    varchar(60) NULL,
    Anzahl_4   decimal(19,8) NULL,
    Brutto_4   decimal(19,8) NULL,
    Text1_5    varchar(60) NULL,
    Text2_5    varchar(60) NULL,
    Anzahl_5   decimal(19,8) NULL,
    Brutto_5   decimal(19,8) NULL,
    Text1_6    varchar(60) NULL,
    Text2_6    varchar(60) NULL,
    Anzahl_6   decimal(19,8) NULL,
    Brutto_6   decimal(19,8) NULL,
    Text1_7    varchar(60) NULL,
    Text2_7    varchar(60) NULL,
    Anzahl_7   decimal(19,8) NULL,
    Brutto_7   decimal(19,8) NULL,
    Text1_8    varchar(60) NULL,
    Text2_8    varchar(60) NULL,
    Anzahl_8   decimal(19,8) NULL,
    Brutto_8   decimal(19,8) NULL,
    Text1_9    varchar(60) NULL,
    Text2_9    varchar(60) NULL,
    Anzahl_9   decimal(19,8) NULL,
    Brutto_9   decimal(19,8) NULL,
    Text1_10   varchar(60) NULL,
    Text2_10   varchar(60) NULL,
    Anzahl_10  decimal(19,8) NULL,
    Brutto_10  decimal(19,8) NULL,
    CONSTRAINT PK_Rechntmp PRIMARY KEY (Benutzer, RechNummer)
)
GO
