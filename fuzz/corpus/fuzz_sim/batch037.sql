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