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
GO

-- Addresses and members.
CREATE TABLE dbo.Adresse (
    AdrNr        int NOT NULL,
    MitglNr      varchar(15) NULL,
    Anrede       varchar(40) NULL,
    Anrede2      varchar(40) NULL,
    Titel        varchar(30) NULL,
    Vorname      varchar(30) NULL,
    Name         varchar(40) NULL,
    Firma1       varchar(60) NULL,
    Firma2       varchar(60) NULL,
    Firma3       varchar(60) NULL,
    Firma4       varchar(60) NULL,
    Strasse      varchar(40) NULL,
    LandISO      varchar(2) NULL,
    PLZ          varchar(15) NULL,
    Ort          varchar(40) NULL,
    Vorwahl      varchar(10) NULL,
    Telefon1     varchar(40) NULL,
    Telefon2     varchar(40) NULL,
    Telefon3     varchar(80) NULL,
    Telefon5     varchar(40) NULL,
    Telefon6     varchar(40) NULL,
    Fax          varchar(40) NULL,
    Geburtsdatum datetime NULL,
    Betreung     varchar(20) NULL,
    Funktion     varchar(80) NULL,
    Eintritt     datetime NULL,
    Austritt     datetime NULL,
    Abteilung    varchar(50) NULL,
    Zahlungsart  char(1) NULL,
    Bankname     varchar(60) NULL,
    BLZ          varchar(8) NULL,
    KontoNr      varchar(10) NULL,
    IBAN         varchar(34) NULL,
    BIC          varchar(11) NULL,
    Bemerkung    text NULL,
    CONSTRAINT PK_Adresse PRIMARY KEY (AdrNr)
)
GO

-- Address changes that take effect on a later date.
CREATE TABLE dbo.AdresseZukunft (
    AdrNr     int NOT NULL,
    GueltigAb datetime NOT NULL,
    Name      varchar(40) NULL,
    Vorname   varchar(30) NULL,
    Strasse   varchar(40) NULL,
    PLZ       varchar(15) NULL,
    Ort       varchar(40) NULL,
    Telefon1  varchar(40) NULL,
    Telefon3  varchar(80) NULL,
    CONSTRAINT PK_AdresseZukunft PRIMARY KEY (AdrNr, GueltigAb)
)
GO

-- One-row helper table of the product's forms; deliberately without a key.
CREATE TABLE dbo.Doomy (
    Dummy char(1) NULL
)
GO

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
GO

-- Bookings of the ledger.
CREATE TABLE dbo.F5BEW4 (
    BUCHJAHR    smallint NOT NULL,
    InterneNr   int NOT NULL,
    LfdNr       int NOT NULL,
    SUCHTEXT    varchar(20) NULL,
    DIALOG_STAP char(1) NULL,
    DATUM       datetime NULL,
    BELEGNR     int NULL,
    KONTO       int NULL,
    GEGENKONTO  int NULL,
    SOLL        decimal(19,8) NULL,
    HABEN       decimal(19,8) NULL,
    [TEXT]      varchar(60) NULL,
    KOST        int NULL,
    CONSTRAINT PK_F5BEW4 PRIMARY KEY (BUCHJAHR, InterneNr, LfdNr)
)
GO

-- Booking batch (collected bookings), header journal.
CREATE TABLE dbo.F5BEW4SG (
    BUCHJAHR    smallint NOT NULL,
    Stapel      varchar(20) NOT NULL,
    LfdNr       int NOT NULL,
    Datum       datetime NULL,
    BelegNr     int NULL,
    Konto       int NULL,
    GegenKonto  int NULL,
    Soll        decimal(19,8) NULL,
    Haben       decimal(19,8) NULL,
    BuchngsText varchar(60) NULL,
    KoSt        int NULL,
    CONSTRAINT PK_F5BEW4SG PRIMARY KEY (BUCHJAHR, LfdNr)
)
GO

-- Work copy of F5BEW4SG per user.
CREATE TABLE dbo.F5BEW4SGTMP (
    BUCHJAHR    smallint NOT NULL,
    Stapel      varchar(20) NOT NULL,
    LfdNr       int NOT NULL,
    Datum       datetime NULL,
    BelegNr     int NULL,
    Konto       int NULL,
    GegenKonto  int NULL,
    Soll        decimal(19,8) NULL,
    Haben       decimal(19,8) NULL,
    BuchngsText varchar(60) NULL,
    KoSt        int NULL,
    Benutzer    varchar(20) NULL,
    CONSTRAINT PK_F5BEW4SGTMP PRIMARY KEY (BUCHJAHR, LfdNr)
)
GO

-- Work copy of F5Bew4s per user.
CREATE TABLE dbo.F5BEW4STMP (
    BUCHJAHR    smallint NOT NULL,
    Stapel      varchar(20) NOT NULL,
    LfdNr       int NOT NULL,
    Datum       datetime NULL,
    BelegNr     int NULL,
    Konto       int NULL,
    GegenKonto  int NULL,
    Soll        decimal(19,8) NULL,
    Haben       decimal(19,8) NULL,
    BuchngsText varchar(60) NULL,
    KoSt        int NULL,
    Benutzer    varchar(20) NULL,
    CONSTRAINT PK_F5BEW4STMP PRIMARY KEY (BUCHJAHR, LfdNr)
)
GO

-- Archive of F5BEW4SG.
CREATE TABLE dbo.F5BW4SGA (
    BUCHJAHR    smallint NOT NULL,
    Stapel      varchar(20) NOT NULL,
    LfdNr       int NOT NULL,
    Datum       datetime NULL,
    BelegNr     int NULL,
    Konto       int NULL,
    GegenKonto  int NULL,
    Soll        decimal(19,8) NULL,
    Haben       decimal(19,8) NULL,
    BuchngsText varchar(60) NULL,
    KoSt        int NULL,
    CONSTRAINT PK_F5BW4SGA PRIMARY KEY (BUCHJAHR, LfdNr)
)
GO

-- Booking batch (single bookings).
CREATE TABLE dbo.F5Bew4s (
    BUCHJAHR    smallint NOT NULL,
    Stapel      varchar(20) NOT NULL,
    LfdNr       int NOT NULL,
    Datum       datetime NULL,
    BelegNr     int NULL,
    Konto       int NULL,
    GegenKonto  int NULL,
    Soll        decimal(19,8) NULL,
    Haben       decimal(19,8) NULL,
    BuchngsText varchar(60) NULL,
    KoSt        int NULL,
    CONSTRAINT PK_F5Bew4s PRIMARY KEY (BUCHJAHR, LfdNr)
)
GO

-- Booking texts with their accounts.
CREATE TABLE dbo.F5BuText (
    Nr         int NOT NULL,
    [Text]     varchar(60) NULL,
    Konto      int NULL,
    GegenKonto int NULL,
    CONSTRAINT PK_F5BuText PRIMARY KEY (Nr)
)
GO

-- Archive of F5Bew4s.
CREATE TABLE dbo.F5Bw4sa (
    BUCHJAHR    smallint NOT NULL,
    Stapel      varchar(20) NOT NULL,
    LfdNr       int NOT NULL,
    Datum       datetime NULL,
    BelegNr     int NULL,
    Konto       int NULL,
    GegenKonto  int NULL,
    Soll        decimal(19,8) NULL,
    Haben       decimal(19,8) NULL,
    BuchngsText varchar(60) NULL,
    KoSt        int NULL,
    CONSTRAINT PK_F5Bw4sa PRIMARY KEY (BUCHJAHR, LfdNr)
)
GO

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
GO

-- Bookkeeping settings per booking year.
CREATE TABLE dbo.F5einst (
    BUCHJAHR     smallint NOT NULL,
    MONAT        smallint NULL,
    Kontenrahmen varchar(10) NULL,
    CONSTRAINT PK_F5einst PRIMARY KEY (BUCHJAHR)
)
GO

-- Cash and bank books.
CREATE TABLE dbo.F5Kasses (
    Konto       int NOT NULL,
    Bezeichnung varchar(40) NULL,
    KB          char(1) NULL,
    AktBelegNr  int NULL,
    CONSTRAINT PK_F5Kasses PRIMARY KEY (Konto)
)
GO

-- Key figures of balance sheet and income statement.
CREATE TABLE dbo.F5kennz (
    BILANZ_GUV varchar(6) NOT NULL,
    KENNZAHLH  varchar(4) NOT NULL,
    BEZEICHG   varchar(100) NULL,
    CONSTRAINT PK_F5kennz PRIMARY KEY (BILANZ_GUV, KENNZAHLH)
)
GO

-- Chart of accounts, one row per booking year and account.
CREATE TABLE dbo.F5Kont (
    BUCHJAHR       smallint NOT NULL,
    KONTONR        int NOT NULL,
    BEZEICHG       varchar(40) NULL,
    ABHABEN        decimal(19,8) NULL,
    ABSOLL         decimal(19,8) NULL,
    JAHRUMSH       decimal(19,8) NULL,
    JAHRUMSS       decimal(19,8) NULL,
    BILANZGUV      varchar(8) NULL,
    KENNZAHL       varchar(10) NULL,
    KTOART         varchar(40) NULL,
    START          varchar(20) NULL,
    STSCHL         smallint NULL,
    KREDKONTO      int NULL,
    DEBITKTO       int NULL,
    [MOUMSHJAN]    decimal(19,8) NULL,
    [MOUMSSJAN]    decimal(19,8) NULL,
    [MOUMSHFEB]    decimal(19,8) NULL,
    [MOUMSSFEB]    decimal(19,8) NULL,
    [MOUMSHMÄRZ]   decimal(19,8) NULL,
    [MOUMSSMÄRZ]   decimal(19,8) NULL,
    [MOUMSHAPRIL]  decimal(19,8) NULL,
    [MOUMSSAPRIL]  decimal(19,8) NULL,
    [MOUMSHMAI]    decimal(19,8) NULL,
    [MOUMSSMAI]    decimal(19,8) NULL,
    [MOUMSHJUNI]   decimal(19,8) NULL,
    [MOUMSSJUNI]   decimal(19,8) NULL,
    [MOUMSHJULI]   decimal(19,8) NULL,
    [MOUMSSJULI]   decimal(19,8) NULL,
    [MOUMSHAUG]    decimal(19,8) NULL,
    [MOUMSSAUG]    decimal(19,8) NULL,
    [MOUMSHSEP]    decimal(19,8) NULL,
    [MOUMSSSEP]    decimal(19,8) NULL,
    [MOUMSHOKT]    decimal(19,8) NULL,
    [MOUMSSOKT]    decimal(19,8) NULL,
    [MOUMSHNOV]    decimal(19,8) NULL,
    [MOUMSSNOV]    decimal(19,8) NULL,
    [MOUMSHDEZ]    decimal(19,8) NULL,
    [MOUMSSDEZ]    decimal(19,8) NULL,
    VERDICHTEN     varchar(6) NULL,
    KENNZUSTV      smallint NULL,
    SEITENZAHL     smallint NULL,
    SPERRE         varchar(6) NULL,
    [FÄLLIGKEIT1]  smallint NULL,
    SKONTO1_       decimal(19,8) NULL,
    [FÄLLIGKEIT2]  smallint NULL,
    SKONTO2_       decimal(19,8) NULL,
    [FÄLLIGKEIT3]  smallint NULL,
    HAUPTKONTO     decimal(19,8) NULL,
    VORLABHAB      decimal(19,8) NULL,
    VORLABSOLL     decimal(19,8) NULL,
    SEITENANZLE    decimal(19,8) NULL,
    VALUTA         varchar(3) NULL,
    PlanJahrSoll   decimal(19,8) NULL,
    PlanJahrHaben  decimal(19,8) NULL,
    PlanSollJan    decimal(19,8) NULL,
    PlanHabenJan   decimal(19,8) NULL,
    PlanSollFeb    decimal(19,8) NULL,
    PlanHabenFeb   decimal(19,8) NULL,
    PlanSollMaerz  decimal(19,8) NULL,
    PlanHabenMaerz decimal(19,8) NULL,
    PlanSollApril  decimal(19,8) NULL,
    PlanHabenApril decimal(19,8) NULL,
    PlanSollMai    decimal(19,8) NULL,
    PlanHabenMai   decimal(19,8) NULL,
    PlanSollJuni   decimal(19,8) NULL,
    PlanHabenJuni  decimal(19,8) NULL,
    PlanSollJuli   decimal(19,8) NULL,
    PlanHabenJuli  decimal(19,8) NULL,
    PlanSollAug    decimal(19,8) NULL,
    PlanHabenAug   decimal(19,8) NULL,
    PlanSollSep    decimal(19,8) NULL,
    PlanHabenSep   decimal(19,8) NULL,
    PlanSollOkt    decimal(19,8) NULL,
    PlanHabenOkt   decimal(19,8) NULL,
    PlanSollNov    decimal(19,8) NULL,
    PlanHabenNov   decimal(19,8) NULL,
    PlanSollDez    decimal(19,8) NULL,
    PlanHabenDez   decimal(19,8) NULL,
    STSCH_U        varchar(1) NULL,
    KONTO_WGEWI    decimal(19,8) NULL,
    KONTO_WVERL    decimal(19,8) NULL,
    KOST_J_N       varchar(6) NULL,
    KontoArt       varchar(40) NULL,
    Bank           varchar(6) NULL,
    Unterkonto     varchar(1) NULL,
    HauptKto       int NULL,
    Bezeich2       varchar(40) NULL,
    KdLfNr         varchar(30) NULL,
    KennzGuV       varchar(10) NULL,
    KennzBilanz    varchar(10) NULL,
    KennzBWA       varchar(10) NULL,
    HHRest         decimal(19,8) NULL,
    OPS            varchar(1) NULL,
    Spende         char(10) NULL,
    KennzEU        char(10) NULL,
    BenutzerErf    varchar(20) NULL,
    BenutzerAend   varchar(20) NULL,
    DatumErf       datetime NULL,
    DatumAend      datetime NULL,
    Kassenstand    decimal(18,8) NULL,
    Anfangsbestand decimal(18,8) NULL,
    AktBelegNr     decimal(18,8) NULL,
    KB             char(1) NULL,
    EINAUS         char(1) NULL,
    CONSTRAINT PK_F5Kont PRIMARY KEY (BUCHJAHR, KONTONR)
)
GO

-- Saved column layouts of the bookkeeping views, per user.
CREATE TABLE dbo.F5Sicht (
    Benutzer varchar(20) NOT NULL,
    Ansicht  varchar(50) NOT NULL,
    Spalten  varchar(1000) NULL,
    CONSTRAINT PK_F5Sicht PRIMARY KEY (Benutzer, Ansicht)
)
GO

-- Work copy of F5BEW4 per user.
CREATE TABLE dbo.F5bew4Tmp (
    Benutzer   varchar(20) NOT NULL,
    BUCHJAHR   smallint NOT NULL,
    InterneNr  int NOT NULL,
    LfdNr      int NOT NULL,
    DATUM      datetime NULL,
    KONTO      int NULL,
    GEGENKONTO int NULL,
    SOLL       decimal(19,8) NULL,
    HABEN      decimal(19,8) NULL,
    [TEXT]     varchar(60) NULL,
    CONSTRAINT PK_F5bew4Tmp PRIMARY KEY (Benutzer, BUCHJAHR, InterneNr, LfdNr)
)
GO

-- Cost centres.
CREATE TABLE dbo.F6KOST (
    KoSt           int NOT NULL,
    Bezeichnung    varchar(60) NULL,
    Verantwortlich varchar(60) NULL,
    CONSTRAINT PK_F6KOST PRIMARY KEY (KoSt)
)
GO

-- Earlier states of addresses (address history).
CREATE TABLE dbo.HyAdresse (
    AdrNr    int NOT NULL,
    LfdNr    int NOT NULL,
    Datum    datetime NULL,
    Name     varchar(40) NULL,
    Vorname  varchar(30) NULL,
    Strasse  varchar(40) NULL,
    PLZ      varchar(15) NULL,
    Ort      varchar(40) NULL,
    Vorwahl  varchar(10) NULL,
    Telefon1 varchar(40) NULL,
    Telefon3 varchar(80) NULL,
    CONSTRAINT PK_HyAdresse PRIMARY KEY (AdrNr, LfdNr)
)
GO

-- Interest groups and associations an address can belong to.
CREATE TABLE dbo.Inter (
    Kennung     varchar(20) NOT NULL,
    Bezeichnung varchar(60) NULL,
    CONSTRAINT PK_Inter PRIMARY KEY (Kennung)
)
GO

-- Interest groups of an address.
CREATE TABLE dbo.Interes (
    AdrNr   int NOT NULL,
    Kennung varchar(20) NOT NULL,
    CONSTRAINT PK_Interes PRIMARY KEY (AdrNr, Kennung)
)
GO

-- Further interest groups of an address (second list).
CREATE TABLE dbo.Interes1 (
    AdrNr     int NOT NULL,
    Kennung   varchar(20) NOT NULL,
    Bemerkung varchar(100) NULL,
    CONSTRAINT PK_Interes1 PRIMARY KEY (AdrNr, Kennung)
)
GO

-- Contacts with an address (letters, calls, documents).
CREATE TABLE dbo.Kontakt (
    LfdNr    int NOT NULL,
    AdrNr    int NULL,
    Datum    datetime NULL,
    Betreff  varchar(100) NULL,
    Benutzer varchar(20) NULL,
    WordFile varchar(120) NULL,
    CONSTRAINT PK_Kontakt PRIMARY KEY (LfdNr)
)
GO

-- Log of address changes (previous field values).
CREATE TABLE dbo.LogAdr (
    LfdNr    int NOT NULL,
    AdrNr    int NULL,
    Datum    datetime NULL,
    Benutzer varchar(20) NULL,
    Name     varchar(40) NULL,
    Telefon3 varchar(80) NULL,
    CONSTRAINT PK_LogAdr PRIMARY KEY (LfdNr)
)
GO

-- Change log of the forms.
CREATE TABLE dbo.LogAnd (
    LfdNr    int NOT NULL,
    Datum    datetime NULL,
    Benutzer varchar(20) NULL,
    AdrNr    int NULL,
    CONSTRAINT PK_LogAnd PRIMARY KEY (LfdNr)
)
GO

-- Master record of the club (one row).
CREATE TABLE dbo.Mandstam (
    MandNr       int NOT NULL,
    Name1        varchar(60) NULL,
    Name2        varchar(60) NULL,
    Strasse      varchar(40) NULL,
    PLZ          varchar(15) NULL,
    Ort          varchar(40) NULL,
    Telefon      varchar(40) NULL,
    Steuernummer varchar(20) NULL,
    Bank1        varchar(80) NULL,
    Konto1       varchar(15) NULL,
    BLZ1         varchar(10) NULL,
    Fibukonto1   int NULL,
    Bank2        varchar(80) NULL,
    Konto2       varchar(15) NULL,
    BLZ2         varchar(10) NULL,
    Fibukonto2   int NULL,
    Bank3        varchar(80) NULL,
    Konto3       varchar(15) NULL,
    BLZ3         varchar(10) NULL,
    Fibukonto3   int NULL,
    CONSTRAINT PK_Mandstam PRIMARY KEY (MandNr)
)
GO

-- Due dates of a fee kind.
CREATE TABLE dbo.MgArtDat (
    Art   smallint NOT NULL,
    Datum datetime NOT NULL,
    CONSTRAINT PK_MgArtDat PRIMARY KEY (Art, Datum)
)
GO

-- Fee kinds.
CREATE TABLE dbo.Mgart (
    Art          smallint NOT NULL,
    Bezeichnung  varchar(60) NULL,
    Betrag       decimal(19,8) NULL,
    Sollstellung varchar(20) NULL,
    Konto        int NULL,
    CONSTRAINT PK_Mgart PRIMARY KEY (Art)
)
GO

-- Direct debits drawn from members.
CREATE TABLE dbo.MgLast (
    LfdNr     int NOT NULL,
    AdrNr     int NULL,
    VertragNr varchar(10) NULL,
    Jahr      smallint NULL,
    Zeitraum  smallint NULL,
    Art       smallint NULL,
    Betrag    decimal(19,8) NULL,
    Datum     datetime NULL,
    CONSTRAINT PK_MgLast PRIMARY KEY (LfdNr)
)
GO

-- Receivables (fees due) per member, contract and period.
CREATE TABLE dbo.MgSolln (
    AdrNr     int NOT NULL,
    VertragNr varchar(10) NOT NULL,
    Jahr      smallint NOT NULL,
    Monat     smallint NOT NULL,
    Art       smallint NULL,
    ArtName   varchar(60) NULL,
    Betrag    decimal(19,8) NULL,
    Offen     char(1) NULL,
    RgNr      int NULL,
    CONSTRAINT PK_MgSolln PRIMARY KEY (AdrNr, VertragNr, Jahr, Monat)
)
GO

-- Fee contracts of the members.
CREATE TABLE dbo.MgVert (
    AdrNr        int NOT NULL,
    VertragNr    varchar(10) NOT NULL,
    Art          smallint NULL,
    ArtName      varchar(60) NULL,
    Sollstellung varchar(20) NULL,
    VertragBegin datetime NULL,
    VertragEnde  datetime NULL,
    Betrag       decimal(19,8) NULL,
    AbwAdrNr     int NULL,
    CONSTRAINT PK_MgVert PRIMARY KEY (AdrNr, VertragNr)
)
GO

-- Users of the product.
CREATE TABLE dbo.PASS (
    BENUTZER varchar(20) NOT NULL,
    Name     varchar(40) NULL,
    Passwort varchar(20) NULL,
    Gruppe   varchar(20) NULL,
    CONSTRAINT PK_PASS PRIMARY KEY (BENUTZER)
)
GO

-- Settings of the database itself (one row).
CREATE TABLE dbo.PASSDB (
    Nr              int NOT NULL,
    Datenbank       varchar(50) NULL,
    Programmversion varchar(20) NULL,
    CONSTRAINT PK_PASSDB PRIMARY KEY (Nr)
)
GO

-- Invoices, offers and delivery notes, ten lines each.
CREATE TABLE dbo.RECHN (
    RechNummer    int NOT NULL,
    FORM_ART      varchar(20) NOT NULL,
    Datum         datetime NULL,
    KUNDE         int NULL,
    Jahr          smallint NULL,
    Zeitraum      smallint NULL,
    Offen         char(1) NULL,
    Betreff       varchar(100) NULL,
    ArtikelNr_1   varchar(10) NULL,
    Anzahl_1      decimal(19,8) NULL,
    Text1_1       varchar(60) NULL,
    Text2_1       varchar(60) NULL,
    Netto_1       decimal(19,8) NULL,
    MwSt_1        decimal(19,8) NULL,
    MwSt_Bet_1    decimal(19,8) NULL,
    Brutto_1      decimal(19,8) NULL,
    EK_Art_1      decimal(19,8) NULL,
    Spanne_1      decimal(19,8) NULL,
    Rabatt_1      decimal(19,8) NULL,
    VK_Art_1      decimal(19,8) NULL,
    VK_Preis_1    decimal(19,8) NULL,
    Konto1        int NULL,
    KoSt1         varchar(10) NULL,
    KoTr1         int NULL,
    ArtikelNr_2   varchar(10) NULL,
    Anzahl_2      decimal(19,8) NULL,
    Text1_2       varchar(60) NULL,
    Text2_2       varchar(60) NULL,
    Netto_2       decimal(19,8) NULL,
    MwSt_2        decimal(19,8) NULL,
    MwSt_Bet_2    decimal(19,8) NULL,
    Brutto_2      decimal(19,8) NULL,
    EK_Art_2      decimal(19,8) NULL,
    Spanne_2      decimal(19,8) NULL,
    Rabatt_2      decimal(19,8) NULL,
    VK_Art_2      decimal(19,8) NULL,
    VK_Preis_2    decimal(19,8) NULL,
    Konto2        int NULL,
    KoSt2         varchar(10) NULL,
    KoTr2         int NULL,
    ArtikelNr_3   varchar(10) NULL,
    Anzahl_3      decimal(19,8) NULL,
    Text1_3       varchar(60) NULL,
    Text2_3       varchar(60) NULL,
    Netto_3       decimal(19,8) NULL,
    MwSt_3        decimal(19,8) NULL,
    MwSt_Bet_3    decimal(19,8) NULL,
    Brutto_3      decimal(19,8) NULL,
    EK_Art_3      decimal(19,8) NULL,
    Spanne_3      decimal(19,8) NULL,
    Rabatt_3      decimal(19,8) NULL,
    VK_Art_3      decimal(19,8) NULL,
    VK_Preis_3    decimal(19,8) NULL,
    Konto3        int NULL,
    KoSt3         varchar(10) NULL,
    KoTr3         int NULL,
    ArtikelNr_4   varchar(10) NULL,
    Anzahl_4      decimal(19,8) NULL,
    Text1_4       varchar(60) NULL,
    Text2_4       varchar(60) NULL,
    Netto_4       decimal(19,8) NULL,
    MwSt_4        decimal(19,8) NULL,
    MwSt_Bet_4    decimal(19,8) NULL,
    Brutto_4      decimal(19,8) NULL,
    EK_Art_4      decimal(19,8) NULL,
    Spanne_4      decimal(19,8) NULL,
    Rabatt_4      decimal(19,8) NULL,
    VK_Art_4      decimal(19,8) NULL,
    VK_Preis_4    decimal(19,8) NULL,
    Konto4        int NULL,
    KoSt4         varchar(10) NULL,
    KoTr4         int NULL,
    ArtikelNr_5   varchar(10) NULL,
    Anzahl_5      decimal(19,8) NULL,
    Text1_5       varchar(60) NULL,
    Text2_5       varchar(60) NULL,
    Netto_5       decimal(19,8) NULL,
    MwSt_5        decimal(19,8) NULL,
    MwSt_Bet_5    decimal(19,8) NULL,
    Brutto_5      decimal(19,8) NULL,
    EK_Art_5      decimal(19,8) NULL,
    Spanne_5      decimal(19,8) NULL,
    Rabatt_5      decimal(19,8) NULL,
    VK_Art_5      decimal(19,8) NULL,
    VK_Preis_5    decimal(19,8) NULL,
    Konto5        int NULL,
    KoSt5         varchar(10) NULL,
    KoTr5         int NULL,
    ArtikelNr_6   varchar(10) NULL,
    Anzahl_6      decimal(19,8) NULL,
    Text1_6       varchar(60) NULL,
    Text2_6       varchar(60) NULL,
    Netto_6       decimal(19,8) NULL,
    MwSt_6        decimal(19,8) NULL,
    MwSt_Bet_6    decimal(19,8) NULL,
    Brutto_6      decimal(19,8) NULL,
    EK_Art_6      decimal(19,8) NULL,
    Spanne_6      decimal(19,8) NULL,
    Rabatt_6      decimal(19,8) NULL,
    VK_Art_6      decimal(19,8) NULL,
    VK_Preis_6    decimal(19,8) NULL,
    Konto6        int NULL,
    KoSt6         varchar(10) NULL,
    KoTr6         int NULL,
    ArtikelNr_7   varchar(10) NULL,
    Anzahl_7      decimal(19,8) NULL,
    Text1_7       varchar(60) NULL,
    Text2_7       varchar(60) NULL,
    Netto_7       decimal(19,8) NULL,
    MwSt_7        decimal(19,8) NULL,
    MwSt_Bet_7    decimal(19,8) NULL,
    Brutto_7      decimal(19,8) NULL,
    EK_Art_7      decimal(19,8) NULL,
    Spanne_7      decimal(19,8) NULL,
    Rabatt_7      decimal(19,8) NULL,
    VK_Art_7      decimal(19,8) NULL,
    VK_Preis_7    decimal(19,8) NULL,
    Konto7        int NULL,
    KoSt7         varchar(10) NULL,
    KoTr7         int NULL,
    ArtikelNr_8   varchar(10) NULL,
    Anzahl_8      decimal(19,8) NULL,
    Text1_8       varchar(60) NULL,
    Text2_8       varchar(60) NULL,
    Netto_8       decimal(19,8) NULL,
    MwSt_8        decimal(19,8) NULL,
    MwSt_Bet_8    decimal(19,8) NULL,
    Brutto_8      decimal(19,8) NULL,
    EK_Art_8      decimal(19,8) NULL,
    Spanne_8      decimal(19,8) NULL,
    Rabatt_8      decimal(19,8) NULL,
    VK_Art_8      decimal(19,8) NULL,
    VK_Preis_8    decimal(19,8) NULL,
    Konto8        int NULL,
    KoSt8         varchar(10) NULL,
    KoTr8         int NULL,
    ArtikelNr_9   varchar(10) NULL,
    Anzahl_9      decimal(19,8) NULL,
    Text1_9       varchar(60) NULL,
    Text2_9       varchar(60) NULL,
    Netto_9       decimal(19,8) NULL,
    MwSt_9        decimal(19,8) NULL,
    MwSt_Bet_9    decimal(19,8) NULL,
    Brutto_9      decimal(19,8) NULL,
    EK_Art_9      decimal(19,8) NULL,
    Spanne_9      decimal(19,8) NULL,
    Rabatt_9      decimal(19,8) NULL,
    VK_Art_9      decimal(19,8) NULL,
    VK_Preis_9    decimal(19,8) NULL,
    Konto9        int NULL,
    KoSt9         varchar(10) NULL,
    KoTr9         int NULL,
    ArtikelNr_10  varchar(10) NULL,
    Anzahl_10     decimal(19,8) NULL,
    Text1_10      varchar(60) NULL,
    Text2_10      varchar(60) NULL,
    Netto_10      decimal(19,8) NULL,
    MwSt_10       decimal(19,8) NULL,
    MwSt_Bet_10   decimal(19,8) NULL,
    Brutto_10     decimal(19,8) NULL,
    EK_Art_10     decimal(19,8) NULL,
    Spanne_10     decimal(19,8) NULL,
    Rabatt_10     decimal(19,8) NULL,
    VK_Art_10     decimal(19,8) NULL,
    VK_Preis_10   decimal(19,8) NULL,
    Konto10       int NULL,
    KoSt10        varchar(10) NULL,
    KoTr10        int NULL,
    Gesamt_Netto  decimal(19,8) NULL,
    Gesamt_Brutto decimal(19,8) NULL,
    CONSTRAINT PK_RECHN PRIMARY KEY (FORM_ART, RechNummer)
)
GO

-- Sports per regional sports federation.
CREATE TABLE dbo.Sportarten (
    KZ        varchar(30) NOT NULL,
    NUMMER    varchar(10) NOT NULL,
    SPORTART  varchar(60) NULL,
    VerbandNr varchar(10) NULL,
    CONSTRAINT PK_Sportarten PRIMARY KEY (KZ, NUMMER)
)
GO

-- Sports that the club offers.
CREATE TABLE dbo.SportartenV (
    NUMMER    varchar(10) NOT NULL,
    SPORTART  varchar(60) NULL,
    VerbandNr varchar(10) NULL,
    KZ        varchar(30) NULL,
    CONSTRAINT PK_SportartenV PRIMARY KEY (NUMMER)
)
GO

-- Appointments and reminders.
CREATE TABLE dbo.W_Vorl (
    G_DATUM  datetime NOT NULL,
    BENUTZER varchar(20) NOT NULL,
    ADRNR    int NOT NULL,
    ZEIT     varchar(8) NOT NULL,
    LfdNr    int NOT NULL,
    Datum    datetime NULL,
    UhrZeit  datetime NULL,
    Betreff  varchar(100) NULL,
    Erledigt char(1) NULL,
    CONSTRAINT PK_W_vorl PRIMARY KEY (G_DATUM, BENUTZER, ADRNR, ZEIT)
)
GO

-- German bank sort codes.
CREATE TABLE dbo.d_blz (
    BLZ   varchar(8) NOT NULL,
    LfdNr int NULL,
    BANK  varchar(27) NULL,
    ORT   varchar(35) NULL
)
GO

-- Towns by postcode.
CREATE TABLE dbo.d_orte (
    Nr  int NOT NULL,
    PLZ varchar(10) NULL,
    Ort varchar(40) NULL
)
GO

-- Streets by postcode.
CREATE TABLE dbo.d_str (
    Nr      int NOT NULL,
    PLZ     varchar(10) NULL,
    Ort     varchar(40) NULL,
    Strasse varchar(60) NULL
)
GO

-- Specialist associations per regional sports federation.
CREATE TABLE dbo.fachverbaende (
    KZ         varchar(30) NOT NULL,
    NUMMER     varchar(10) NOT NULL,
    FACHVERBAN varchar(60) NULL,
    CONSTRAINT PK_fachverbaende PRIMARY KEY (KZ, NUMMER)
)
GO

-- Work table of the yearly sports statistics, per user.
CREATE TABLE dbo.tmpKSBja (
    Benutzer    varchar(20) NULL,
    Fachverband varchar(10) NULL,
    Skz2        varchar(10) NULL,
    AnzahlM     int NULL,
    AnzahlW     int NULL
)
GO

-- Work table of the yearly sports statistics: the members counted.
CREATE TABLE dbo.tmpKSBjaList (
    Benutzer    varchar(20) NULL,
    AdrNr       int NULL,
    Fachverband varchar(10) NULL,
    Skz2        varchar(10) NULL
)
GO
