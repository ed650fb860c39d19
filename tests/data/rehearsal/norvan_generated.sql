-- Rehearsal fixture: the product's pre-update schema with the demo's rows (the system database
-- Norvan, the tenants Norvan001 and Norvan002, the temporary database NorvanTMP1), as Management
-- Studio's "Generate Scripts" writes a database scripted with "Schema and data" and "Script USE
-- DATABASE": the database and its options, users and roles, tables with their keys and the
-- generator's SET switches, the rows as INSERT statements, then indexes, defaults, foreign keys,
-- triggers, extended properties and permissions. The databases were scripted one after another.
-- Besides the product's tables, the databases hold a few objects of the customer's own (a
-- function, a view, a notes table with a trigger) that the update must leave alone; the function
-- and the view are in the form the generator gives routines when it checks for their existence
-- (EXEC sp_executesql).
USE [master]
GO
/****** Object:  Database [Norvan]    Script Date: 14.12.2026 09:12:31 ******/
CREATE DATABASE [Norvan]
 CONTAINMENT = NONE
 ON  PRIMARY 
( NAME = N'Norvan', FILENAME = N'C:\Program Files\Microsoft SQL Server\MSSQL15.NORVAN\MSSQL\DATA\Norvan.mdf' , SIZE = 8192KB , MAXSIZE = UNLIMITED, FILEGROWTH = 65536KB )
 LOG ON 
( NAME = N'Norvan_log', FILENAME = N'C:\Program Files\Microsoft SQL Server\MSSQL15.NORVAN\MSSQL\DATA\Norvan_log.ldf' , SIZE = 8192KB , MAXSIZE = 2048GB , FILEGROWTH = 65536KB )
 WITH CATALOG_COLLATION = DATABASE_DEFAULT
GO
ALTER DATABASE [Norvan] SET COMPATIBILITY_LEVEL = 110
GO
IF (1 = FULLTEXTSERVICEPROPERTY('IsFullTextInstalled'))
begin
EXEC [Norvan].[dbo].[sp_fulltext_database] @action = 'enable'
end
GO
ALTER DATABASE [Norvan] SET ANSI_NULL_DEFAULT OFF 
GO
ALTER DATABASE [Norvan] SET ANSI_NULLS OFF 
GO
ALTER DATABASE [Norvan] SET ANSI_PADDING OFF 
GO
ALTER DATABASE [Norvan] SET ANSI_WARNINGS OFF 
GO
ALTER DATABASE [Norvan] SET ARITHABORT OFF 
GO
ALTER DATABASE [Norvan] SET AUTO_CLOSE OFF 
GO
ALTER DATABASE [Norvan] SET AUTO_SHRINK OFF 
GO
ALTER DATABASE [Norvan] SET AUTO_UPDATE_STATISTICS ON 
GO
ALTER DATABASE [Norvan] SET CURSOR_CLOSE_ON_COMMIT OFF 
GO
ALTER DATABASE [Norvan] SET CURSOR_DEFAULT  GLOBAL 
GO
ALTER DATABASE [Norvan] SET CONCAT_NULL_YIELDS_NULL OFF 
GO
ALTER DATABASE [Norvan] SET NUMERIC_ROUNDABORT OFF 
GO
ALTER DATABASE [Norvan] SET QUOTED_IDENTIFIER OFF 
GO
ALTER DATABASE [Norvan] SET RECURSIVE_TRIGGERS OFF 
GO
ALTER DATABASE [Norvan] SET  DISABLE_BROKER 
GO
ALTER DATABASE [Norvan] SET AUTO_UPDATE_STATISTICS_ASYNC OFF 
GO
ALTER DATABASE [Norvan] SET DATE_CORRELATION_OPTIMIZATION OFF 
GO
ALTER DATABASE [Norvan] SET TRUSTWORTHY OFF 
GO
ALTER DATABASE [Norvan] SET ALLOW_SNAPSHOT_ISOLATION OFF 
GO
ALTER DATABASE [Norvan] SET PARAMETERIZATION SIMPLE 
GO
ALTER DATABASE [Norvan] SET READ_COMMITTED_SNAPSHOT OFF 
GO
ALTER DATABASE [Norvan] SET HONOR_BROKER_PRIORITY OFF 
GO
ALTER DATABASE [Norvan] SET RECOVERY FULL 
GO
ALTER DATABASE [Norvan] SET  MULTI_USER 
GO
ALTER DATABASE [Norvan] SET PAGE_VERIFY CHECKSUM  
GO
ALTER DATABASE [Norvan] SET DB_CHAINING OFF 
GO
ALTER DATABASE [Norvan] SET FILESTREAM( NON_TRANSACTED_ACCESS = OFF ) 
GO
ALTER DATABASE [Norvan] SET TARGET_RECOVERY_TIME = 60 SECONDS 
GO
ALTER DATABASE [Norvan] SET DELAYED_DURABILITY = DISABLED 
GO
ALTER DATABASE [Norvan] SET ACCELERATED_DATABASE_RECOVERY = OFF  
GO
EXEC sys.sp_db_vardecimal_storage_format N'Norvan', N'ON'
GO
ALTER DATABASE [Norvan] SET QUERY_STORE = OFF
GO
USE [Norvan]
GO
/****** Object:  User [norvan]    Script Date: 14.12.2026 09:12:31 ******/
CREATE USER [norvan] FOR LOGIN [norvan] WITH DEFAULT_SCHEMA=[dbo]
GO
ALTER ROLE [db_owner] ADD MEMBER [norvan]
GO
/****** Object:  UserDefinedFunction [dbo].[fKundeJahr]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
IF NOT EXISTS (SELECT * FROM sys.objects WHERE object_id = OBJECT_ID(N'[dbo].[fKundeJahr]') AND type in (N'FN', N'IF', N'TF', N'FS', N'FT'))
BEGIN
execute dbo.sp_executesql @statement = N'-- Geschäftsjahr eines Datums (beginnt am 1. Juli)
CREATE FUNCTION [dbo].[fKundeJahr] (@Datum datetime)
RETURNS int
AS
BEGIN
	RETURN YEAR(@Datum) + CASE WHEN MONTH(@Datum) >= 7 THEN 1 ELSE 0 END
END
' 
END
GO
/****** Object:  Table [dbo].[AdrSArt]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[AdrSArt](
	[AdrNr] [int] NOT NULL,
	[SArt] [varchar](10) NOT NULL,
	[KZ] [varchar](30) NULL,
	[SPORTART] [varchar](60) NULL,
	[FACHVERBAN] [varchar](60) NULL,
	[VerbandNr] [varchar](10) NULL,
	[Eintritt] [datetime] NULL,
	[Austritt] [datetime] NULL,
 CONSTRAINT [PK_AdrSArt] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[SArt] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Adresse]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Adresse](
	[AdrNr] [int] NOT NULL,
	[MitglNr] [varchar](15) NULL,
	[Anrede] [varchar](40) NULL,
	[Anrede2] [varchar](40) NULL,
	[Titel] [varchar](30) NULL,
	[Vorname] [varchar](30) NULL,
	[Name] [varchar](40) NULL,
	[Firma1] [varchar](60) NULL,
	[Firma2] [varchar](60) NULL,
	[Firma3] [varchar](60) NULL,
	[Firma4] [varchar](60) NULL,
	[Strasse] [varchar](40) NULL,
	[LandISO] [varchar](2) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Vorwahl] [varchar](10) NULL,
	[Telefon1] [varchar](40) NULL,
	[Telefon2] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
	[Telefon5] [varchar](40) NULL,
	[Telefon6] [varchar](40) NULL,
	[Fax] [varchar](40) NULL,
	[Geburtsdatum] [datetime] NULL,
	[Betreung] [varchar](20) NULL,
	[Funktion] [varchar](80) NULL,
	[Eintritt] [datetime] NULL,
	[Austritt] [datetime] NULL,
	[Abteilung] [varchar](50) NULL,
	[Zahlungsart] [char](1) NULL,
	[Bankname] [varchar](60) NULL,
	[BLZ] [varchar](8) NULL,
	[KontoNr] [varchar](10) NULL,
	[IBAN] [varchar](34) NULL,
	[BIC] [varchar](11) NULL,
	[Bemerkung] [text] NULL,
 CONSTRAINT [PK_Adresse] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[AdresseZukunft]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[AdresseZukunft](
	[AdrNr] [int] NOT NULL,
	[GueltigAb] [datetime] NOT NULL,
	[Name] [varchar](40) NULL,
	[Vorname] [varchar](30) NULL,
	[Strasse] [varchar](40) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Telefon1] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
 CONSTRAINT [PK_AdresseZukunft] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[GueltigAb] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Doomy]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Doomy](
	[Dummy] [char](1) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[EINST]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[EINST](
	[Nr] [int] NOT NULL,
	[LIFERNR] [int] NULL,
	[ANGEBNR] [int] NULL,
	[RECHNR] [int] NULL,
	[MwStSatz] [decimal](5, 2) NULL,
	[Waehrung] [varchar](3) NULL,
	[Sicherungspfad] [varchar](240) NULL,
 CONSTRAINT [PK_EINST] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4](
	[BUCHJAHR] [smallint] NOT NULL,
	[InterneNr] [int] NOT NULL,
	[LfdNr] [int] NOT NULL,
	[SUCHTEXT] [varchar](20) NULL,
	[DIALOG_STAP] [char](1) NULL,
	[DATUM] [datetime] NULL,
	[BELEGNR] [int] NULL,
	[KONTO] [int] NULL,
	[GEGENKONTO] [int] NULL,
	[SOLL] [decimal](19, 8) NULL,
	[HABEN] [decimal](19, 8) NULL,
	[TEXT] [varchar](60) NULL,
	[KOST] [int] NULL,
 CONSTRAINT [PK_F5BEW4] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[InterneNr] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4SG]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4SG](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5BEW4SG] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4SGTMP]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4SGTMP](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
	[Benutzer] [varchar](20) NULL,
 CONSTRAINT [PK_F5BEW4SGTMP] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4STMP]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4STMP](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
	[Benutzer] [varchar](20) NULL,
 CONSTRAINT [PK_F5BEW4STMP] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BW4SGA]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BW4SGA](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5BW4SGA] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Bew4s]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Bew4s](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5Bew4s] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BuText]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BuText](
	[Nr] [int] NOT NULL,
	[Text] [varchar](60) NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
 CONSTRAINT [PK_F5BuText] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Bw4sa]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Bw4sa](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5Bw4sa] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Dat]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Dat](
	[STEUERSCHL] [smallint] NOT NULL,
	[MWSTKTO] [int] NULL,
	[VORST_KTO] [int] NULL,
	[BFG_BASIS] [smallint] NULL,
	[BFB_GGKTO] [smallint] NULL,
	[BEG] [varchar](5) NULL,
 CONSTRAINT [PK_F5DAT] PRIMARY KEY CLUSTERED 
(
	[STEUERSCHL] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5einst]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5einst](
	[BUCHJAHR] [smallint] NOT NULL,
	[MONAT] [smallint] NULL,
	[Kontenrahmen] [varchar](10) NULL,
 CONSTRAINT [PK_F5einst] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Kasses]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Kasses](
	[Konto] [int] NOT NULL,
	[Bezeichnung] [varchar](40) NULL,
	[KB] [char](1) NULL,
	[AktBelegNr] [int] NULL,
 CONSTRAINT [PK_F5Kasses] PRIMARY KEY CLUSTERED 
(
	[Konto] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5kennz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5kennz](
	[BILANZ_GUV] [varchar](6) NOT NULL,
	[KENNZAHLH] [varchar](4) NOT NULL,
	[BEZEICHG] [varchar](100) NULL,
 CONSTRAINT [PK_F5kennz] PRIMARY KEY CLUSTERED 
(
	[BILANZ_GUV] ASC,
	[KENNZAHLH] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Kont]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Kont](
	[BUCHJAHR] [smallint] NOT NULL,
	[KONTONR] [int] NOT NULL,
	[BEZEICHG] [varchar](40) NULL,
	[ABHABEN] [decimal](19, 8) NULL,
	[ABSOLL] [decimal](19, 8) NULL,
	[JAHRUMSH] [decimal](19, 8) NULL,
	[JAHRUMSS] [decimal](19, 8) NULL,
	[BILANZGUV] [varchar](8) NULL,
	[KENNZAHL] [varchar](10) NULL,
	[KTOART] [varchar](40) NULL,
	[START] [varchar](20) NULL,
	[STSCHL] [smallint] NULL,
	[KREDKONTO] [int] NULL,
	[DEBITKTO] [int] NULL,
	[MOUMSHJAN] [decimal](19, 8) NULL,
	[MOUMSSJAN] [decimal](19, 8) NULL,
	[MOUMSHFEB] [decimal](19, 8) NULL,
	[MOUMSSFEB] [decimal](19, 8) NULL,
	[MOUMSHMÄRZ] [decimal](19, 8) NULL,
	[MOUMSSMÄRZ] [decimal](19, 8) NULL,
	[MOUMSHAPRIL] [decimal](19, 8) NULL,
	[MOUMSSAPRIL] [decimal](19, 8) NULL,
	[MOUMSHMAI] [decimal](19, 8) NULL,
	[MOUMSSMAI] [decimal](19, 8) NULL,
	[MOUMSHJUNI] [decimal](19, 8) NULL,
	[MOUMSSJUNI] [decimal](19, 8) NULL,
	[MOUMSHJULI] [decimal](19, 8) NULL,
	[MOUMSSJULI] [decimal](19, 8) NULL,
	[MOUMSHAUG] [decimal](19, 8) NULL,
	[MOUMSSAUG] [decimal](19, 8) NULL,
	[MOUMSHSEP] [decimal](19, 8) NULL,
	[MOUMSSSEP] [decimal](19, 8) NULL,
	[MOUMSHOKT] [decimal](19, 8) NULL,
	[MOUMSSOKT] [decimal](19, 8) NULL,
	[MOUMSHNOV] [decimal](19, 8) NULL,
	[MOUMSSNOV] [decimal](19, 8) NULL,
	[MOUMSHDEZ] [decimal](19, 8) NULL,
	[MOUMSSDEZ] [decimal](19, 8) NULL,
	[VERDICHTEN] [varchar](6) NULL,
	[KENNZUSTV] [smallint] NULL,
	[SEITENZAHL] [smallint] NULL,
	[SPERRE] [varchar](6) NULL,
	[FÄLLIGKEIT1] [smallint] NULL,
	[SKONTO1_] [decimal](19, 8) NULL,
	[FÄLLIGKEIT2] [smallint] NULL,
	[SKONTO2_] [decimal](19, 8) NULL,
	[FÄLLIGKEIT3] [smallint] NULL,
	[HAUPTKONTO] [decimal](19, 8) NULL,
	[VORLABHAB] [decimal](19, 8) NULL,
	[VORLABSOLL] [decimal](19, 8) NULL,
	[SEITENANZLE] [decimal](19, 8) NULL,
	[VALUTA] [varchar](3) NULL,
	[PlanJahrSoll] [decimal](19, 8) NULL,
	[PlanJahrHaben] [decimal](19, 8) NULL,
	[PlanSollJan] [decimal](19, 8) NULL,
	[PlanHabenJan] [decimal](19, 8) NULL,
	[PlanSollFeb] [decimal](19, 8) NULL,
	[PlanHabenFeb] [decimal](19, 8) NULL,
	[PlanSollMaerz] [decimal](19, 8) NULL,
	[PlanHabenMaerz] [decimal](19, 8) NULL,
	[PlanSollApril] [decimal](19, 8) NULL,
	[PlanHabenApril] [decimal](19, 8) NULL,
	[PlanSollMai] [decimal](19, 8) NULL,
	[PlanHabenMai] [decimal](19, 8) NULL,
	[PlanSollJuni] [decimal](19, 8) NULL,
	[PlanHabenJuni] [decimal](19, 8) NULL,
	[PlanSollJuli] [decimal](19, 8) NULL,
	[PlanHabenJuli] [decimal](19, 8) NULL,
	[PlanSollAug] [decimal](19, 8) NULL,
	[PlanHabenAug] [decimal](19, 8) NULL,
	[PlanSollSep] [decimal](19, 8) NULL,
	[PlanHabenSep] [decimal](19, 8) NULL,
	[PlanSollOkt] [decimal](19, 8) NULL,
	[PlanHabenOkt] [decimal](19, 8) NULL,
	[PlanSollNov] [decimal](19, 8) NULL,
	[PlanHabenNov] [decimal](19, 8) NULL,
	[PlanSollDez] [decimal](19, 8) NULL,
	[PlanHabenDez] [decimal](19, 8) NULL,
	[STSCH_U] [varchar](1) NULL,
	[KONTO_WGEWI] [decimal](19, 8) NULL,
	[KONTO_WVERL] [decimal](19, 8) NULL,
	[KOST_J_N] [varchar](6) NULL,
	[KontoArt] [varchar](40) NULL,
	[Bank] [varchar](6) NULL,
	[Unterkonto] [varchar](1) NULL,
	[HauptKto] [int] NULL,
	[Bezeich2] [varchar](40) NULL,
	[KdLfNr] [varchar](30) NULL,
	[KennzGuV] [varchar](10) NULL,
	[KennzBilanz] [varchar](10) NULL,
	[KennzBWA] [varchar](10) NULL,
	[HHRest] [decimal](19, 8) NULL,
	[OPS] [varchar](1) NULL,
	[Spende] [char](10) NULL,
	[KennzEU] [char](10) NULL,
	[BenutzerErf] [varchar](20) NULL,
	[BenutzerAend] [varchar](20) NULL,
	[DatumErf] [datetime] NULL,
	[DatumAend] [datetime] NULL,
	[Kassenstand] [decimal](18, 8) NULL,
	[Anfangsbestand] [decimal](18, 8) NULL,
	[AktBelegNr] [decimal](18, 8) NULL,
	[KB] [char](1) NULL,
	[EINAUS] [char](1) NULL,
 CONSTRAINT [PK_F5Kont] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[KONTONR] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Sicht]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Sicht](
	[Benutzer] [varchar](20) NOT NULL,
	[Ansicht] [varchar](50) NOT NULL,
	[Spalten] [varchar](1000) NULL,
 CONSTRAINT [PK_F5Sicht] PRIMARY KEY CLUSTERED 
(
	[Benutzer] ASC,
	[Ansicht] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5bew4Tmp]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5bew4Tmp](
	[Benutzer] [varchar](20) NOT NULL,
	[BUCHJAHR] [smallint] NOT NULL,
	[InterneNr] [int] NOT NULL,
	[LfdNr] [int] NOT NULL,
	[DATUM] [datetime] NULL,
	[KONTO] [int] NULL,
	[GEGENKONTO] [int] NULL,
	[SOLL] [decimal](19, 8) NULL,
	[HABEN] [decimal](19, 8) NULL,
	[TEXT] [varchar](60) NULL,
 CONSTRAINT [PK_F5bew4Tmp] PRIMARY KEY CLUSTERED 
(
	[Benutzer] ASC,
	[BUCHJAHR] ASC,
	[InterneNr] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F6KOST]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F6KOST](
	[KoSt] [int] NOT NULL,
	[Bezeichnung] [varchar](60) NULL,
	[Verantwortlich] [varchar](60) NULL,
 CONSTRAINT [PK_F6KOST] PRIMARY KEY CLUSTERED 
(
	[KoSt] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[HyAdresse]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[HyAdresse](
	[AdrNr] [int] NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[Name] [varchar](40) NULL,
	[Vorname] [varchar](30) NULL,
	[Strasse] [varchar](40) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Vorwahl] [varchar](10) NULL,
	[Telefon1] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
 CONSTRAINT [PK_HyAdresse] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Inter]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Inter](
	[Kennung] [varchar](20) NOT NULL,
	[Bezeichnung] [varchar](60) NULL,
 CONSTRAINT [PK_Inter] PRIMARY KEY CLUSTERED 
(
	[Kennung] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Interes]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Interes](
	[AdrNr] [int] NOT NULL,
	[Kennung] [varchar](20) NOT NULL,
 CONSTRAINT [PK_Interes] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[Kennung] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Interes1]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Interes1](
	[AdrNr] [int] NOT NULL,
	[Kennung] [varchar](20) NOT NULL,
	[Bemerkung] [varchar](100) NULL,
 CONSTRAINT [PK_Interes1] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[Kennung] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Kontakt]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Kontakt](
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[Datum] [datetime] NULL,
	[Betreff] [varchar](100) NULL,
	[Benutzer] [varchar](20) NULL,
	[WordFile] [varchar](120) NULL,
 CONSTRAINT [PK_Kontakt] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[LogAdr]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[LogAdr](
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[Datum] [datetime] NULL,
	[Benutzer] [varchar](20) NULL,
	[Name] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
 CONSTRAINT [PK_LogAdr] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[LogAnd]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[LogAnd](
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[Benutzer] [varchar](20) NULL,
	[AdrNr] [int] NULL,
 CONSTRAINT [PK_LogAnd] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Mandstam]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Mandstam](
	[MandNr] [int] NOT NULL,
	[Name1] [varchar](60) NULL,
	[Name2] [varchar](60) NULL,
	[Strasse] [varchar](40) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Telefon] [varchar](40) NULL,
	[Steuernummer] [varchar](20) NULL,
	[Bank1] [varchar](80) NULL,
	[Konto1] [varchar](15) NULL,
	[BLZ1] [varchar](10) NULL,
	[Fibukonto1] [int] NULL,
	[Bank2] [varchar](80) NULL,
	[Konto2] [varchar](15) NULL,
	[BLZ2] [varchar](10) NULL,
	[Fibukonto2] [int] NULL,
	[Bank3] [varchar](80) NULL,
	[Konto3] [varchar](15) NULL,
	[BLZ3] [varchar](10) NULL,
	[Fibukonto3] [int] NULL,
 CONSTRAINT [PK_Mandstam] PRIMARY KEY CLUSTERED 
(
	[MandNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgArtDat]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
CREATE TABLE [dbo].[MgArtDat](
	[Art] [smallint] NOT NULL,
	[Datum] [datetime] NOT NULL,
 CONSTRAINT [PK_MgArtDat] PRIMARY KEY CLUSTERED 
(
	[Art] ASC,
	[Datum] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
/****** Object:  Table [dbo].[Mgart]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Mgart](
	[Art] [smallint] NOT NULL,
	[Bezeichnung] [varchar](60) NULL,
	[Betrag] [decimal](19, 8) NULL,
	[Sollstellung] [varchar](20) NULL,
	[Konto] [int] NULL,
 CONSTRAINT [PK_Mgart] PRIMARY KEY CLUSTERED 
(
	[Art] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgLast]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[MgLast](
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[VertragNr] [varchar](10) NULL,
	[Jahr] [smallint] NULL,
	[Zeitraum] [smallint] NULL,
	[Art] [smallint] NULL,
	[Betrag] [decimal](19, 8) NULL,
	[Datum] [datetime] NULL,
 CONSTRAINT [PK_MgLast] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgSolln]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[MgSolln](
	[AdrNr] [int] NOT NULL,
	[VertragNr] [varchar](10) NOT NULL,
	[Jahr] [smallint] NOT NULL,
	[Monat] [smallint] NOT NULL,
	[Art] [smallint] NULL,
	[ArtName] [varchar](60) NULL,
	[Betrag] [decimal](19, 8) NULL,
	[Offen] [char](1) NULL,
	[RgNr] [int] NULL,
 CONSTRAINT [PK_MgSolln] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[VertragNr] ASC,
	[Jahr] ASC,
	[Monat] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgVert]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[MgVert](
	[AdrNr] [int] NOT NULL,
	[VertragNr] [varchar](10) NOT NULL,
	[Art] [smallint] NULL,
	[ArtName] [varchar](60) NULL,
	[Sollstellung] [varchar](20) NULL,
	[VertragBegin] [datetime] NULL,
	[VertragEnde] [datetime] NULL,
	[Betrag] [decimal](19, 8) NULL,
	[AbwAdrNr] [int] NULL,
 CONSTRAINT [PK_MgVert] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[VertragNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[PASS]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[PASS](
	[BENUTZER] [varchar](20) NOT NULL,
	[Name] [varchar](40) NULL,
	[Passwort] [varchar](20) NULL,
	[Gruppe] [varchar](20) NULL,
 CONSTRAINT [PK_PASS] PRIMARY KEY CLUSTERED 
(
	[BENUTZER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[PASSDB]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[PASSDB](
	[Nr] [int] NOT NULL,
	[Datenbank] [varchar](50) NULL,
	[Programmversion] [varchar](20) NULL,
 CONSTRAINT [PK_PASSDB] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[RECHN]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[RECHN](
	[RechNummer] [int] NOT NULL,
	[FORM_ART] [varchar](20) NOT NULL,
	[Datum] [datetime] NULL,
	[KUNDE] [int] NULL,
	[Jahr] [smallint] NULL,
	[Zeitraum] [smallint] NULL,
	[Offen] [char](1) NULL,
	[Betreff] [varchar](100) NULL,
	[ArtikelNr_1] [varchar](10) NULL,
	[Anzahl_1] [decimal](19, 8) NULL,
	[Text1_1] [varchar](60) NULL,
	[Text2_1] [varchar](60) NULL,
	[Netto_1] [decimal](19, 8) NULL,
	[MwSt_1] [decimal](19, 8) NULL,
	[MwSt_Bet_1] [decimal](19, 8) NULL,
	[Brutto_1] [decimal](19, 8) NULL,
	[EK_Art_1] [decimal](19, 8) NULL,
	[Spanne_1] [decimal](19, 8) NULL,
	[Rabatt_1] [decimal](19, 8) NULL,
	[VK_Art_1] [decimal](19, 8) NULL,
	[VK_Preis_1] [decimal](19, 8) NULL,
	[Konto1] [int] NULL,
	[KoSt1] [varchar](10) NULL,
	[KoTr1] [int] NULL,
	[ArtikelNr_2] [varchar](10) NULL,
	[Anzahl_2] [decimal](19, 8) NULL,
	[Text1_2] [varchar](60) NULL,
	[Text2_2] [varchar](60) NULL,
	[Netto_2] [decimal](19, 8) NULL,
	[MwSt_2] [decimal](19, 8) NULL,
	[MwSt_Bet_2] [decimal](19, 8) NULL,
	[Brutto_2] [decimal](19, 8) NULL,
	[EK_Art_2] [decimal](19, 8) NULL,
	[Spanne_2] [decimal](19, 8) NULL,
	[Rabatt_2] [decimal](19, 8) NULL,
	[VK_Art_2] [decimal](19, 8) NULL,
	[VK_Preis_2] [decimal](19, 8) NULL,
	[Konto2] [int] NULL,
	[KoSt2] [varchar](10) NULL,
	[KoTr2] [int] NULL,
	[ArtikelNr_3] [varchar](10) NULL,
	[Anzahl_3] [decimal](19, 8) NULL,
	[Text1_3] [varchar](60) NULL,
	[Text2_3] [varchar](60) NULL,
	[Netto_3] [decimal](19, 8) NULL,
	[MwSt_3] [decimal](19, 8) NULL,
	[MwSt_Bet_3] [decimal](19, 8) NULL,
	[Brutto_3] [decimal](19, 8) NULL,
	[EK_Art_3] [decimal](19, 8) NULL,
	[Spanne_3] [decimal](19, 8) NULL,
	[Rabatt_3] [decimal](19, 8) NULL,
	[VK_Art_3] [decimal](19, 8) NULL,
	[VK_Preis_3] [decimal](19, 8) NULL,
	[Konto3] [int] NULL,
	[KoSt3] [varchar](10) NULL,
	[KoTr3] [int] NULL,
	[ArtikelNr_4] [varchar](10) NULL,
	[Anzahl_4] [decimal](19, 8) NULL,
	[Text1_4] [varchar](60) NULL,
	[Text2_4] [varchar](60) NULL,
	[Netto_4] [decimal](19, 8) NULL,
	[MwSt_4] [decimal](19, 8) NULL,
	[MwSt_Bet_4] [decimal](19, 8) NULL,
	[Brutto_4] [decimal](19, 8) NULL,
	[EK_Art_4] [decimal](19, 8) NULL,
	[Spanne_4] [decimal](19, 8) NULL,
	[Rabatt_4] [decimal](19, 8) NULL,
	[VK_Art_4] [decimal](19, 8) NULL,
	[VK_Preis_4] [decimal](19, 8) NULL,
	[Konto4] [int] NULL,
	[KoSt4] [varchar](10) NULL,
	[KoTr4] [int] NULL,
	[ArtikelNr_5] [varchar](10) NULL,
	[Anzahl_5] [decimal](19, 8) NULL,
	[Text1_5] [varchar](60) NULL,
	[Text2_5] [varchar](60) NULL,
	[Netto_5] [decimal](19, 8) NULL,
	[MwSt_5] [decimal](19, 8) NULL,
	[MwSt_Bet_5] [decimal](19, 8) NULL,
	[Brutto_5] [decimal](19, 8) NULL,
	[EK_Art_5] [decimal](19, 8) NULL,
	[Spanne_5] [decimal](19, 8) NULL,
	[Rabatt_5] [decimal](19, 8) NULL,
	[VK_Art_5] [decimal](19, 8) NULL,
	[VK_Preis_5] [decimal](19, 8) NULL,
	[Konto5] [int] NULL,
	[KoSt5] [varchar](10) NULL,
	[KoTr5] [int] NULL,
	[ArtikelNr_6] [varchar](10) NULL,
	[Anzahl_6] [decimal](19, 8) NULL,
	[Text1_6] [varchar](60) NULL,
	[Text2_6] [varchar](60) NULL,
	[Netto_6] [decimal](19, 8) NULL,
	[MwSt_6] [decimal](19, 8) NULL,
	[MwSt_Bet_6] [decimal](19, 8) NULL,
	[Brutto_6] [decimal](19, 8) NULL,
	[EK_Art_6] [decimal](19, 8) NULL,
	[Spanne_6] [decimal](19, 8) NULL,
	[Rabatt_6] [decimal](19, 8) NULL,
	[VK_Art_6] [decimal](19, 8) NULL,
	[VK_Preis_6] [decimal](19, 8) NULL,
	[Konto6] [int] NULL,
	[KoSt6] [varchar](10) NULL,
	[KoTr6] [int] NULL,
	[ArtikelNr_7] [varchar](10) NULL,
	[Anzahl_7] [decimal](19, 8) NULL,
	[Text1_7] [varchar](60) NULL,
	[Text2_7] [varchar](60) NULL,
	[Netto_7] [decimal](19, 8) NULL,
	[MwSt_7] [decimal](19, 8) NULL,
	[MwSt_Bet_7] [decimal](19, 8) NULL,
	[Brutto_7] [decimal](19, 8) NULL,
	[EK_Art_7] [decimal](19, 8) NULL,
	[Spanne_7] [decimal](19, 8) NULL,
	[Rabatt_7] [decimal](19, 8) NULL,
	[VK_Art_7] [decimal](19, 8) NULL,
	[VK_Preis_7] [decimal](19, 8) NULL,
	[Konto7] [int] NULL,
	[KoSt7] [varchar](10) NULL,
	[KoTr7] [int] NULL,
	[ArtikelNr_8] [varchar](10) NULL,
	[Anzahl_8] [decimal](19, 8) NULL,
	[Text1_8] [varchar](60) NULL,
	[Text2_8] [varchar](60) NULL,
	[Netto_8] [decimal](19, 8) NULL,
	[MwSt_8] [decimal](19, 8) NULL,
	[MwSt_Bet_8] [decimal](19, 8) NULL,
	[Brutto_8] [decimal](19, 8) NULL,
	[EK_Art_8] [decimal](19, 8) NULL,
	[Spanne_8] [decimal](19, 8) NULL,
	[Rabatt_8] [decimal](19, 8) NULL,
	[VK_Art_8] [decimal](19, 8) NULL,
	[VK_Preis_8] [decimal](19, 8) NULL,
	[Konto8] [int] NULL,
	[KoSt8] [varchar](10) NULL,
	[KoTr8] [int] NULL,
	[ArtikelNr_9] [varchar](10) NULL,
	[Anzahl_9] [decimal](19, 8) NULL,
	[Text1_9] [varchar](60) NULL,
	[Text2_9] [varchar](60) NULL,
	[Netto_9] [decimal](19, 8) NULL,
	[MwSt_9] [decimal](19, 8) NULL,
	[MwSt_Bet_9] [decimal](19, 8) NULL,
	[Brutto_9] [decimal](19, 8) NULL,
	[EK_Art_9] [decimal](19, 8) NULL,
	[Spanne_9] [decimal](19, 8) NULL,
	[Rabatt_9] [decimal](19, 8) NULL,
	[VK_Art_9] [decimal](19, 8) NULL,
	[VK_Preis_9] [decimal](19, 8) NULL,
	[Konto9] [int] NULL,
	[KoSt9] [varchar](10) NULL,
	[KoTr9] [int] NULL,
	[ArtikelNr_10] [varchar](10) NULL,
	[Anzahl_10] [decimal](19, 8) NULL,
	[Text1_10] [varchar](60) NULL,
	[Text2_10] [varchar](60) NULL,
	[Netto_10] [decimal](19, 8) NULL,
	[MwSt_10] [decimal](19, 8) NULL,
	[MwSt_Bet_10] [decimal](19, 8) NULL,
	[Brutto_10] [decimal](19, 8) NULL,
	[EK_Art_10] [decimal](19, 8) NULL,
	[Spanne_10] [decimal](19, 8) NULL,
	[Rabatt_10] [decimal](19, 8) NULL,
	[VK_Art_10] [decimal](19, 8) NULL,
	[VK_Preis_10] [decimal](19, 8) NULL,
	[Konto10] [int] NULL,
	[KoSt10] [varchar](10) NULL,
	[KoTr10] [int] NULL,
	[Gesamt_Netto] [decimal](19, 8) NULL,
	[Gesamt_Brutto] [decimal](19, 8) NULL,
 CONSTRAINT [PK_RECHN] PRIMARY KEY CLUSTERED 
(
	[FORM_ART] ASC,
	[RechNummer] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Sportarten]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Sportarten](
	[KZ] [varchar](30) NOT NULL,
	[NUMMER] [varchar](10) NOT NULL,
	[SPORTART] [varchar](60) NULL,
	[VerbandNr] [varchar](10) NULL,
 CONSTRAINT [PK_Sportarten] PRIMARY KEY CLUSTERED 
(
	[KZ] ASC,
	[NUMMER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[SportartenV]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[SportartenV](
	[NUMMER] [varchar](10) NOT NULL,
	[SPORTART] [varchar](60) NULL,
	[VerbandNr] [varchar](10) NULL,
	[KZ] [varchar](30) NULL,
 CONSTRAINT [PK_SportartenV] PRIMARY KEY CLUSTERED 
(
	[NUMMER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[W_Vorl]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[W_Vorl](
	[G_DATUM] [datetime] NOT NULL,
	[BENUTZER] [varchar](20) NOT NULL,
	[ADRNR] [int] NOT NULL,
	[ZEIT] [varchar](8) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[UhrZeit] [datetime] NULL,
	[Betreff] [varchar](100) NULL,
	[Erledigt] [char](1) NULL,
 CONSTRAINT [PK_W_vorl] PRIMARY KEY CLUSTERED 
(
	[G_DATUM] ASC,
	[BENUTZER] ASC,
	[ADRNR] ASC,
	[ZEIT] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[d_blz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[d_blz](
	[BLZ] [varchar](8) NOT NULL,
	[LfdNr] [int] NULL,
	[BANK] [varchar](27) NULL,
	[ORT] [varchar](35) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[d_orte]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[d_orte](
	[Nr] [int] NOT NULL,
	[PLZ] [varchar](10) NULL,
	[Ort] [varchar](40) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[d_str]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[d_str](
	[Nr] [int] NOT NULL,
	[PLZ] [varchar](10) NULL,
	[Ort] [varchar](40) NULL,
	[Strasse] [varchar](60) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[fachverbaende]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[fachverbaende](
	[KZ] [varchar](30) NOT NULL,
	[NUMMER] [varchar](10) NOT NULL,
	[FACHVERBAN] [varchar](60) NULL,
 CONSTRAINT [PK_fachverbaende] PRIMARY KEY CLUSTERED 
(
	[KZ] ASC,
	[NUMMER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[tmpKSBja]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[tmpKSBja](
	[Benutzer] [varchar](20) NULL,
	[Fachverband] [varchar](10) NULL,
	[Skz2] [varchar](10) NULL,
	[AnzahlM] [int] NULL,
	[AnzahlW] [int] NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[tmpKSBjaList]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[tmpKSBjaList](
	[Benutzer] [varchar](20) NULL,
	[AdrNr] [int] NULL,
	[Fachverband] [varchar](10) NULL,
	[Skz2] [varchar](10) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
INSERT [dbo].[Mandstam] ([MandNr], [Name1], [Name2], [Strasse], [PLZ], [Ort], [Telefon], [Steuernummer]) VALUES (0, N'Norvan Systemdatenbank', NULL, NULL, NULL, NULL, NULL, NULL)
INSERT [dbo].[EINST] ([Nr], [LIFERNR], [ANGEBNR], [RECHNR], [MwStSatz], [Waehrung], [Sicherungspfad]) VALUES (1, 7, 7, 7, CAST(19.00 AS Decimal(5, 2)), N'EUR', N'C:\Norvan\Sicherung')
INSERT [dbo].[PASSDB] ([Nr], [Datenbank], [Programmversion]) VALUES (1, N'Norvan', N'19.4')
INSERT [dbo].[PASS] ([BENUTZER], [Name], [Passwort], [Gruppe]) VALUES (N'ADMIN', N'Vereinsverwaltung', NULL, N'Admin')
INSERT [dbo].[PASS] ([BENUTZER], [Name], [Passwort], [Gruppe]) VALUES (N'KASSE', N'Kassenwart', NULL, N'Fibu')
INSERT [dbo].[PASS] ([BENUTZER], [Name], [Passwort], [Gruppe]) VALUES (N'GDPdU', N'Datenzugriff Betriebsprüfung', NULL, N'Pruefer')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (0, NULL, NULL, 0, 0, N'ohne')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1070, 3801, 1571, 0, 0, N'7%')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1190, 3806, 1576, 0, 0, N'19%')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1170, 3806, 1576, 0, 0, N'alt')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1160, 3805, 1575, 0, 0, N'16%')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 1000, N'Kasse', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, N'K', N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 1200, N'Bank', N'Sachkonto', NULL, N'ohne Steuer', N'Wahr', NULL, N'B', N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 3220, N'Spenden', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 8400, N'Erlöse 19 %', N'Sachkonto', 1190, N'MehrwertSteuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Sachsen', N'0012', N'Fußball', N'12')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Sachsen', N'0031', N'Leichtathletik', N'31')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Sachsen', N'0047', N'Turnen', N'47')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Hessen', N'0012', N'Fußball (alt)', N'12')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'BLSV', N' 0098 ', N'Tischtennis', N'29 ')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Sachsen', N'12', N'Sächsischer Fußball-Verband')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Sachsen', N'31', N'Leichtathletik-Verband Sachsen')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Sachsen', N'47', N'Sächsischer Turnverband')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Hessen', N'12', N'Fußballverband Hessen (alt)')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'BLSV', N'29', N' Tischtennisverband')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'51352038', 1, N'Sparkasse Birkenhain', N'Birkenhain')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'51390777', 1, N'Raiffeisenbank Wiesengrund', N'Wiesengrund')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'86052290', 1, N'Kreissparkasse Auental', N'Auental')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'86055417', 1, N'Stadtsparkasse Lindenfeld', N'Lindenfeld')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'86069211', 1, N'Volksbank Auental eG', N'Auental')
INSERT [dbo].[Doomy] ([Dummy]) VALUES (N'X')
GO
EXEC sys.sp_addextendedproperty @name=N'MS_Description', @value=N'Benutzer der Vereinsverwaltung' , @level0type=N'SCHEMA',@level0name=N'dbo', @level1type=N'TABLE',@level1name=N'PASS'
GO
GRANT EXECUTE ON [dbo].[fKundeJahr] TO [norvan] AS [dbo]
GO
USE [master]
GO
ALTER DATABASE [Norvan] SET  READ_WRITE 
GO
USE [master]
GO
/****** Object:  Database [Norvan001]    Script Date: 14.12.2026 09:12:31 ******/
CREATE DATABASE [Norvan001]
 CONTAINMENT = NONE
 ON  PRIMARY 
( NAME = N'Norvan001', FILENAME = N'C:\Program Files\Microsoft SQL Server\MSSQL15.NORVAN\MSSQL\DATA\Norvan001.mdf' , SIZE = 8192KB , MAXSIZE = UNLIMITED, FILEGROWTH = 65536KB )
 LOG ON 
( NAME = N'Norvan001_log', FILENAME = N'C:\Program Files\Microsoft SQL Server\MSSQL15.NORVAN\MSSQL\DATA\Norvan001_log.ldf' , SIZE = 8192KB , MAXSIZE = 2048GB , FILEGROWTH = 65536KB )
 WITH CATALOG_COLLATION = DATABASE_DEFAULT
GO
ALTER DATABASE [Norvan001] SET COMPATIBILITY_LEVEL = 110
GO
IF (1 = FULLTEXTSERVICEPROPERTY('IsFullTextInstalled'))
begin
EXEC [Norvan001].[dbo].[sp_fulltext_database] @action = 'enable'
end
GO
ALTER DATABASE [Norvan001] SET ANSI_NULL_DEFAULT OFF 
GO
ALTER DATABASE [Norvan001] SET ANSI_NULLS OFF 
GO
ALTER DATABASE [Norvan001] SET ANSI_PADDING OFF 
GO
ALTER DATABASE [Norvan001] SET ANSI_WARNINGS OFF 
GO
ALTER DATABASE [Norvan001] SET ARITHABORT OFF 
GO
ALTER DATABASE [Norvan001] SET AUTO_CLOSE OFF 
GO
ALTER DATABASE [Norvan001] SET AUTO_SHRINK OFF 
GO
ALTER DATABASE [Norvan001] SET AUTO_UPDATE_STATISTICS ON 
GO
ALTER DATABASE [Norvan001] SET CURSOR_CLOSE_ON_COMMIT OFF 
GO
ALTER DATABASE [Norvan001] SET CURSOR_DEFAULT  GLOBAL 
GO
ALTER DATABASE [Norvan001] SET CONCAT_NULL_YIELDS_NULL OFF 
GO
ALTER DATABASE [Norvan001] SET NUMERIC_ROUNDABORT OFF 
GO
ALTER DATABASE [Norvan001] SET QUOTED_IDENTIFIER OFF 
GO
ALTER DATABASE [Norvan001] SET RECURSIVE_TRIGGERS OFF 
GO
ALTER DATABASE [Norvan001] SET  DISABLE_BROKER 
GO
ALTER DATABASE [Norvan001] SET AUTO_UPDATE_STATISTICS_ASYNC OFF 
GO
ALTER DATABASE [Norvan001] SET DATE_CORRELATION_OPTIMIZATION OFF 
GO
ALTER DATABASE [Norvan001] SET TRUSTWORTHY OFF 
GO
ALTER DATABASE [Norvan001] SET ALLOW_SNAPSHOT_ISOLATION OFF 
GO
ALTER DATABASE [Norvan001] SET PARAMETERIZATION SIMPLE 
GO
ALTER DATABASE [Norvan001] SET READ_COMMITTED_SNAPSHOT OFF 
GO
ALTER DATABASE [Norvan001] SET HONOR_BROKER_PRIORITY OFF 
GO
ALTER DATABASE [Norvan001] SET RECOVERY FULL 
GO
ALTER DATABASE [Norvan001] SET  MULTI_USER 
GO
ALTER DATABASE [Norvan001] SET PAGE_VERIFY CHECKSUM  
GO
ALTER DATABASE [Norvan001] SET DB_CHAINING OFF 
GO
ALTER DATABASE [Norvan001] SET FILESTREAM( NON_TRANSACTED_ACCESS = OFF ) 
GO
ALTER DATABASE [Norvan001] SET TARGET_RECOVERY_TIME = 60 SECONDS 
GO
ALTER DATABASE [Norvan001] SET DELAYED_DURABILITY = DISABLED 
GO
ALTER DATABASE [Norvan001] SET ACCELERATED_DATABASE_RECOVERY = OFF  
GO
EXEC sys.sp_db_vardecimal_storage_format N'Norvan001', N'ON'
GO
ALTER DATABASE [Norvan001] SET QUERY_STORE = OFF
GO
USE [Norvan001]
GO
/****** Object:  User [norvan]    Script Date: 14.12.2026 09:12:31 ******/
CREATE USER [norvan] FOR LOGIN [norvan] WITH DEFAULT_SCHEMA=[dbo]
GO
/****** Object:  DatabaseRole [Buchhaltung]    Script Date: 14.12.2026 09:12:31 ******/
CREATE ROLE [Buchhaltung]
GO
ALTER ROLE [db_owner] ADD MEMBER [norvan]
GO
ALTER ROLE [Buchhaltung] ADD MEMBER [norvan]
GO
/****** Object:  Schema [Archiv]    Script Date: 14.12.2026 09:12:31 ******/
CREATE SCHEMA [Archiv]
GO
/****** Object:  Table [dbo].[AdrSArt]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[AdrSArt](
	[AdrNr] [int] NOT NULL,
	[SArt] [varchar](10) NOT NULL,
	[KZ] [varchar](30) NULL,
	[SPORTART] [varchar](60) NULL,
	[FACHVERBAN] [varchar](60) NULL,
	[VerbandNr] [varchar](10) NULL,
	[Eintritt] [datetime] NULL,
	[Austritt] [datetime] NULL,
 CONSTRAINT [PK_AdrSArt] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[SArt] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Adresse]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Adresse](
	[AdrNr] [int] NOT NULL,
	[MitglNr] [varchar](15) NULL,
	[Anrede] [varchar](40) NULL,
	[Anrede2] [varchar](40) NULL,
	[Titel] [varchar](30) NULL,
	[Vorname] [varchar](30) NULL,
	[Name] [varchar](40) NULL,
	[Firma1] [varchar](60) NULL,
	[Firma2] [varchar](60) NULL,
	[Firma3] [varchar](60) NULL,
	[Firma4] [varchar](60) NULL,
	[Strasse] [varchar](40) NULL,
	[LandISO] [varchar](2) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Vorwahl] [varchar](10) NULL,
	[Telefon1] [varchar](40) NULL,
	[Telefon2] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
	[Telefon5] [varchar](40) NULL,
	[Telefon6] [varchar](40) NULL,
	[Fax] [varchar](40) NULL,
	[Geburtsdatum] [datetime] NULL,
	[Betreung] [varchar](20) NULL,
	[Funktion] [varchar](80) NULL,
	[Eintritt] [datetime] NULL,
	[Austritt] [datetime] NULL,
	[Abteilung] [varchar](50) NULL,
	[Zahlungsart] [char](1) NULL,
	[Bankname] [varchar](60) NULL,
	[BLZ] [varchar](8) NULL,
	[KontoNr] [varchar](10) NULL,
	[IBAN] [varchar](34) NULL,
	[BIC] [varchar](11) NULL,
	[Bemerkung] [text] NULL,
 CONSTRAINT [PK_Adresse] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[AdresseZukunft]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[AdresseZukunft](
	[AdrNr] [int] NOT NULL,
	[GueltigAb] [datetime] NOT NULL,
	[Name] [varchar](40) NULL,
	[Vorname] [varchar](30) NULL,
	[Strasse] [varchar](40) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Telefon1] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
 CONSTRAINT [PK_AdresseZukunft] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[GueltigAb] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Doomy]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Doomy](
	[Dummy] [char](1) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[EINST]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[EINST](
	[Nr] [int] NOT NULL,
	[LIFERNR] [int] NULL,
	[ANGEBNR] [int] NULL,
	[RECHNR] [int] NULL,
	[MwStSatz] [decimal](5, 2) NULL,
	[Waehrung] [varchar](3) NULL,
	[Sicherungspfad] [varchar](240) NULL,
 CONSTRAINT [PK_EINST] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4](
	[BUCHJAHR] [smallint] NOT NULL,
	[InterneNr] [int] NOT NULL,
	[LfdNr] [int] NOT NULL,
	[SUCHTEXT] [varchar](20) NULL,
	[DIALOG_STAP] [char](1) NULL,
	[DATUM] [datetime] NULL,
	[BELEGNR] [int] NULL,
	[KONTO] [int] NULL,
	[GEGENKONTO] [int] NULL,
	[SOLL] [decimal](19, 8) NULL,
	[HABEN] [decimal](19, 8) NULL,
	[TEXT] [varchar](60) NULL,
	[KOST] [int] NULL,
 CONSTRAINT [PK_F5BEW4] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[InterneNr] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4SG]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4SG](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5BEW4SG] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4SGTMP]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4SGTMP](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
	[Benutzer] [varchar](20) NULL,
 CONSTRAINT [PK_F5BEW4SGTMP] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4STMP]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4STMP](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
	[Benutzer] [varchar](20) NULL,
 CONSTRAINT [PK_F5BEW4STMP] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BW4SGA]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BW4SGA](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5BW4SGA] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Bew4s]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Bew4s](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5Bew4s] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BuText]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BuText](
	[Nr] [int] NOT NULL,
	[Text] [varchar](60) NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
 CONSTRAINT [PK_F5BuText] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Bw4sa]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Bw4sa](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5Bw4sa] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Dat]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Dat](
	[STEUERSCHL] [smallint] NOT NULL,
	[MWSTKTO] [int] NULL,
	[VORST_KTO] [int] NULL,
	[BFG_BASIS] [smallint] NULL,
	[BFB_GGKTO] [smallint] NULL,
	[BEG] [varchar](5) NULL,
 CONSTRAINT [PK_F5DAT] PRIMARY KEY CLUSTERED 
(
	[STEUERSCHL] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5einst]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5einst](
	[BUCHJAHR] [smallint] NOT NULL,
	[MONAT] [smallint] NULL,
	[Kontenrahmen] [varchar](10) NULL,
 CONSTRAINT [PK_F5einst] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Kasses]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Kasses](
	[Konto] [int] NOT NULL,
	[Bezeichnung] [varchar](40) NULL,
	[KB] [char](1) NULL,
	[AktBelegNr] [int] NULL,
 CONSTRAINT [PK_F5Kasses] PRIMARY KEY CLUSTERED 
(
	[Konto] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5kennz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5kennz](
	[BILANZ_GUV] [varchar](6) NOT NULL,
	[KENNZAHLH] [varchar](4) NOT NULL,
	[BEZEICHG] [varchar](100) NULL,
 CONSTRAINT [PK_F5kennz] PRIMARY KEY CLUSTERED 
(
	[BILANZ_GUV] ASC,
	[KENNZAHLH] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Kont]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Kont](
	[BUCHJAHR] [smallint] NOT NULL,
	[KONTONR] [int] NOT NULL,
	[BEZEICHG] [varchar](40) NULL,
	[ABHABEN] [decimal](19, 8) NULL,
	[ABSOLL] [decimal](19, 8) NULL,
	[JAHRUMSH] [decimal](19, 8) NULL,
	[JAHRUMSS] [decimal](19, 8) NULL,
	[BILANZGUV] [varchar](8) NULL,
	[KENNZAHL] [varchar](10) NULL,
	[KTOART] [varchar](40) NULL,
	[START] [varchar](20) NULL,
	[STSCHL] [smallint] NULL,
	[KREDKONTO] [int] NULL,
	[DEBITKTO] [int] NULL,
	[MOUMSHJAN] [decimal](19, 8) NULL,
	[MOUMSSJAN] [decimal](19, 8) NULL,
	[MOUMSHFEB] [decimal](19, 8) NULL,
	[MOUMSSFEB] [decimal](19, 8) NULL,
	[MOUMSHMÄRZ] [decimal](19, 8) NULL,
	[MOUMSSMÄRZ] [decimal](19, 8) NULL,
	[MOUMSHAPRIL] [decimal](19, 8) NULL,
	[MOUMSSAPRIL] [decimal](19, 8) NULL,
	[MOUMSHMAI] [decimal](19, 8) NULL,
	[MOUMSSMAI] [decimal](19, 8) NULL,
	[MOUMSHJUNI] [decimal](19, 8) NULL,
	[MOUMSSJUNI] [decimal](19, 8) NULL,
	[MOUMSHJULI] [decimal](19, 8) NULL,
	[MOUMSSJULI] [decimal](19, 8) NULL,
	[MOUMSHAUG] [decimal](19, 8) NULL,
	[MOUMSSAUG] [decimal](19, 8) NULL,
	[MOUMSHSEP] [decimal](19, 8) NULL,
	[MOUMSSSEP] [decimal](19, 8) NULL,
	[MOUMSHOKT] [decimal](19, 8) NULL,
	[MOUMSSOKT] [decimal](19, 8) NULL,
	[MOUMSHNOV] [decimal](19, 8) NULL,
	[MOUMSSNOV] [decimal](19, 8) NULL,
	[MOUMSHDEZ] [decimal](19, 8) NULL,
	[MOUMSSDEZ] [decimal](19, 8) NULL,
	[VERDICHTEN] [varchar](6) NULL,
	[KENNZUSTV] [smallint] NULL,
	[SEITENZAHL] [smallint] NULL,
	[SPERRE] [varchar](6) NULL,
	[FÄLLIGKEIT1] [smallint] NULL,
	[SKONTO1_] [decimal](19, 8) NULL,
	[FÄLLIGKEIT2] [smallint] NULL,
	[SKONTO2_] [decimal](19, 8) NULL,
	[FÄLLIGKEIT3] [smallint] NULL,
	[HAUPTKONTO] [decimal](19, 8) NULL,
	[VORLABHAB] [decimal](19, 8) NULL,
	[VORLABSOLL] [decimal](19, 8) NULL,
	[SEITENANZLE] [decimal](19, 8) NULL,
	[VALUTA] [varchar](3) NULL,
	[PlanJahrSoll] [decimal](19, 8) NULL,
	[PlanJahrHaben] [decimal](19, 8) NULL,
	[PlanSollJan] [decimal](19, 8) NULL,
	[PlanHabenJan] [decimal](19, 8) NULL,
	[PlanSollFeb] [decimal](19, 8) NULL,
	[PlanHabenFeb] [decimal](19, 8) NULL,
	[PlanSollMaerz] [decimal](19, 8) NULL,
	[PlanHabenMaerz] [decimal](19, 8) NULL,
	[PlanSollApril] [decimal](19, 8) NULL,
	[PlanHabenApril] [decimal](19, 8) NULL,
	[PlanSollMai] [decimal](19, 8) NULL,
	[PlanHabenMai] [decimal](19, 8) NULL,
	[PlanSollJuni] [decimal](19, 8) NULL,
	[PlanHabenJuni] [decimal](19, 8) NULL,
	[PlanSollJuli] [decimal](19, 8) NULL,
	[PlanHabenJuli] [decimal](19, 8) NULL,
	[PlanSollAug] [decimal](19, 8) NULL,
	[PlanHabenAug] [decimal](19, 8) NULL,
	[PlanSollSep] [decimal](19, 8) NULL,
	[PlanHabenSep] [decimal](19, 8) NULL,
	[PlanSollOkt] [decimal](19, 8) NULL,
	[PlanHabenOkt] [decimal](19, 8) NULL,
	[PlanSollNov] [decimal](19, 8) NULL,
	[PlanHabenNov] [decimal](19, 8) NULL,
	[PlanSollDez] [decimal](19, 8) NULL,
	[PlanHabenDez] [decimal](19, 8) NULL,
	[STSCH_U] [varchar](1) NULL,
	[KONTO_WGEWI] [decimal](19, 8) NULL,
	[KONTO_WVERL] [decimal](19, 8) NULL,
	[KOST_J_N] [varchar](6) NULL,
	[KontoArt] [varchar](40) NULL,
	[Bank] [varchar](6) NULL,
	[Unterkonto] [varchar](1) NULL,
	[HauptKto] [int] NULL,
	[Bezeich2] [varchar](40) NULL,
	[KdLfNr] [varchar](30) NULL,
	[KennzGuV] [varchar](10) NULL,
	[KennzBilanz] [varchar](10) NULL,
	[KennzBWA] [varchar](10) NULL,
	[HHRest] [decimal](19, 8) NULL,
	[OPS] [varchar](1) NULL,
	[Spende] [char](10) NULL,
	[KennzEU] [char](10) NULL,
	[BenutzerErf] [varchar](20) NULL,
	[BenutzerAend] [varchar](20) NULL,
	[DatumErf] [datetime] NULL,
	[DatumAend] [datetime] NULL,
	[Kassenstand] [decimal](18, 8) NULL,
	[Anfangsbestand] [decimal](18, 8) NULL,
	[AktBelegNr] [decimal](18, 8) NULL,
	[KB] [char](1) NULL,
	[EINAUS] [char](1) NULL,
 CONSTRAINT [PK_F5Kont] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[KONTONR] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Sicht]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Sicht](
	[Benutzer] [varchar](20) NOT NULL,
	[Ansicht] [varchar](50) NOT NULL,
	[Spalten] [varchar](1000) NULL,
 CONSTRAINT [PK_F5Sicht] PRIMARY KEY CLUSTERED 
(
	[Benutzer] ASC,
	[Ansicht] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5bew4Tmp]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5bew4Tmp](
	[Benutzer] [varchar](20) NOT NULL,
	[BUCHJAHR] [smallint] NOT NULL,
	[InterneNr] [int] NOT NULL,
	[LfdNr] [int] NOT NULL,
	[DATUM] [datetime] NULL,
	[KONTO] [int] NULL,
	[GEGENKONTO] [int] NULL,
	[SOLL] [decimal](19, 8) NULL,
	[HABEN] [decimal](19, 8) NULL,
	[TEXT] [varchar](60) NULL,
 CONSTRAINT [PK_F5bew4Tmp] PRIMARY KEY CLUSTERED 
(
	[Benutzer] ASC,
	[BUCHJAHR] ASC,
	[InterneNr] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F6KOST]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F6KOST](
	[KoSt] [int] NOT NULL,
	[Bezeichnung] [varchar](60) NULL,
	[Verantwortlich] [varchar](60) NULL,
 CONSTRAINT [PK_F6KOST] PRIMARY KEY CLUSTERED 
(
	[KoSt] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[HyAdresse]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[HyAdresse](
	[AdrNr] [int] NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[Name] [varchar](40) NULL,
	[Vorname] [varchar](30) NULL,
	[Strasse] [varchar](40) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Vorwahl] [varchar](10) NULL,
	[Telefon1] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
 CONSTRAINT [PK_HyAdresse] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Inter]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Inter](
	[Kennung] [varchar](20) NOT NULL,
	[Bezeichnung] [varchar](60) NULL,
 CONSTRAINT [PK_Inter] PRIMARY KEY CLUSTERED 
(
	[Kennung] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Interes]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Interes](
	[AdrNr] [int] NOT NULL,
	[Kennung] [varchar](20) NOT NULL,
 CONSTRAINT [PK_Interes] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[Kennung] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Interes1]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Interes1](
	[AdrNr] [int] NOT NULL,
	[Kennung] [varchar](20) NOT NULL,
	[Bemerkung] [varchar](100) NULL,
 CONSTRAINT [PK_Interes1] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[Kennung] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Kontakt]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Kontakt](
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[Datum] [datetime] NULL,
	[Betreff] [varchar](100) NULL,
	[Benutzer] [varchar](20) NULL,
	[WordFile] [varchar](120) NULL,
 CONSTRAINT [PK_Kontakt] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[LogAdr]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[LogAdr](
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[Datum] [datetime] NULL,
	[Benutzer] [varchar](20) NULL,
	[Name] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
 CONSTRAINT [PK_LogAdr] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[LogAnd]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[LogAnd](
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[Benutzer] [varchar](20) NULL,
	[AdrNr] [int] NULL,
 CONSTRAINT [PK_LogAnd] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Mandstam]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Mandstam](
	[MandNr] [int] NOT NULL,
	[Name1] [varchar](60) NULL,
	[Name2] [varchar](60) NULL,
	[Strasse] [varchar](40) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Telefon] [varchar](40) NULL,
	[Steuernummer] [varchar](20) NULL,
	[Bank1] [varchar](80) NULL,
	[Konto1] [varchar](15) NULL,
	[BLZ1] [varchar](10) NULL,
	[Fibukonto1] [int] NULL,
	[Bank2] [varchar](80) NULL,
	[Konto2] [varchar](15) NULL,
	[BLZ2] [varchar](10) NULL,
	[Fibukonto2] [int] NULL,
	[Bank3] [varchar](80) NULL,
	[Konto3] [varchar](15) NULL,
	[BLZ3] [varchar](10) NULL,
	[Fibukonto3] [int] NULL,
 CONSTRAINT [PK_Mandstam] PRIMARY KEY CLUSTERED 
(
	[MandNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgArtDat]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
CREATE TABLE [dbo].[MgArtDat](
	[Art] [smallint] NOT NULL,
	[Datum] [datetime] NOT NULL,
 CONSTRAINT [PK_MgArtDat] PRIMARY KEY CLUSTERED 
(
	[Art] ASC,
	[Datum] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
/****** Object:  Table [dbo].[Mgart]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Mgart](
	[Art] [smallint] NOT NULL,
	[Bezeichnung] [varchar](60) NULL,
	[Betrag] [decimal](19, 8) NULL,
	[Sollstellung] [varchar](20) NULL,
	[Konto] [int] NULL,
 CONSTRAINT [PK_Mgart] PRIMARY KEY CLUSTERED 
(
	[Art] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgLast]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[MgLast](
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[VertragNr] [varchar](10) NULL,
	[Jahr] [smallint] NULL,
	[Zeitraum] [smallint] NULL,
	[Art] [smallint] NULL,
	[Betrag] [decimal](19, 8) NULL,
	[Datum] [datetime] NULL,
 CONSTRAINT [PK_MgLast] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgSolln]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[MgSolln](
	[AdrNr] [int] NOT NULL,
	[VertragNr] [varchar](10) NOT NULL,
	[Jahr] [smallint] NOT NULL,
	[Monat] [smallint] NOT NULL,
	[Art] [smallint] NULL,
	[ArtName] [varchar](60) NULL,
	[Betrag] [decimal](19, 8) NULL,
	[Offen] [char](1) NULL,
	[RgNr] [int] NULL,
 CONSTRAINT [PK_MgSolln] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[VertragNr] ASC,
	[Jahr] ASC,
	[Monat] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgVert]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[MgVert](
	[AdrNr] [int] NOT NULL,
	[VertragNr] [varchar](10) NOT NULL,
	[Art] [smallint] NULL,
	[ArtName] [varchar](60) NULL,
	[Sollstellung] [varchar](20) NULL,
	[VertragBegin] [datetime] NULL,
	[VertragEnde] [datetime] NULL,
	[Betrag] [decimal](19, 8) NULL,
	[AbwAdrNr] [int] NULL,
 CONSTRAINT [PK_MgVert] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[VertragNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[PASS]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[PASS](
	[BENUTZER] [varchar](20) NOT NULL,
	[Name] [varchar](40) NULL,
	[Passwort] [varchar](20) NULL,
	[Gruppe] [varchar](20) NULL,
 CONSTRAINT [PK_PASS] PRIMARY KEY CLUSTERED 
(
	[BENUTZER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[PASSDB]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[PASSDB](
	[Nr] [int] NOT NULL,
	[Datenbank] [varchar](50) NULL,
	[Programmversion] [varchar](20) NULL,
 CONSTRAINT [PK_PASSDB] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[RECHN]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[RECHN](
	[RechNummer] [int] NOT NULL,
	[FORM_ART] [varchar](20) NOT NULL,
	[Datum] [datetime] NULL,
	[KUNDE] [int] NULL,
	[Jahr] [smallint] NULL,
	[Zeitraum] [smallint] NULL,
	[Offen] [char](1) NULL,
	[Betreff] [varchar](100) NULL,
	[ArtikelNr_1] [varchar](10) NULL,
	[Anzahl_1] [decimal](19, 8) NULL,
	[Text1_1] [varchar](60) NULL,
	[Text2_1] [varchar](60) NULL,
	[Netto_1] [decimal](19, 8) NULL,
	[MwSt_1] [decimal](19, 8) NULL,
	[MwSt_Bet_1] [decimal](19, 8) NULL,
	[Brutto_1] [decimal](19, 8) NULL,
	[EK_Art_1] [decimal](19, 8) NULL,
	[Spanne_1] [decimal](19, 8) NULL,
	[Rabatt_1] [decimal](19, 8) NULL,
	[VK_Art_1] [decimal](19, 8) NULL,
	[VK_Preis_1] [decimal](19, 8) NULL,
	[Konto1] [int] NULL,
	[KoSt1] [varchar](10) NULL,
	[KoTr1] [int] NULL,
	[ArtikelNr_2] [varchar](10) NULL,
	[Anzahl_2] [decimal](19, 8) NULL,
	[Text1_2] [varchar](60) NULL,
	[Text2_2] [varchar](60) NULL,
	[Netto_2] [decimal](19, 8) NULL,
	[MwSt_2] [decimal](19, 8) NULL,
	[MwSt_Bet_2] [decimal](19, 8) NULL,
	[Brutto_2] [decimal](19, 8) NULL,
	[EK_Art_2] [decimal](19, 8) NULL,
	[Spanne_2] [decimal](19, 8) NULL,
	[Rabatt_2] [decimal](19, 8) NULL,
	[VK_Art_2] [decimal](19, 8) NULL,
	[VK_Preis_2] [decimal](19, 8) NULL,
	[Konto2] [int] NULL,
	[KoSt2] [varchar](10) NULL,
	[KoTr2] [int] NULL,
	[ArtikelNr_3] [varchar](10) NULL,
	[Anzahl_3] [decimal](19, 8) NULL,
	[Text1_3] [varchar](60) NULL,
	[Text2_3] [varchar](60) NULL,
	[Netto_3] [decimal](19, 8) NULL,
	[MwSt_3] [decimal](19, 8) NULL,
	[MwSt_Bet_3] [decimal](19, 8) NULL,
	[Brutto_3] [decimal](19, 8) NULL,
	[EK_Art_3] [decimal](19, 8) NULL,
	[Spanne_3] [decimal](19, 8) NULL,
	[Rabatt_3] [decimal](19, 8) NULL,
	[VK_Art_3] [decimal](19, 8) NULL,
	[VK_Preis_3] [decimal](19, 8) NULL,
	[Konto3] [int] NULL,
	[KoSt3] [varchar](10) NULL,
	[KoTr3] [int] NULL,
	[ArtikelNr_4] [varchar](10) NULL,
	[Anzahl_4] [decimal](19, 8) NULL,
	[Text1_4] [varchar](60) NULL,
	[Text2_4] [varchar](60) NULL,
	[Netto_4] [decimal](19, 8) NULL,
	[MwSt_4] [decimal](19, 8) NULL,
	[MwSt_Bet_4] [decimal](19, 8) NULL,
	[Brutto_4] [decimal](19, 8) NULL,
	[EK_Art_4] [decimal](19, 8) NULL,
	[Spanne_4] [decimal](19, 8) NULL,
	[Rabatt_4] [decimal](19, 8) NULL,
	[VK_Art_4] [decimal](19, 8) NULL,
	[VK_Preis_4] [decimal](19, 8) NULL,
	[Konto4] [int] NULL,
	[KoSt4] [varchar](10) NULL,
	[KoTr4] [int] NULL,
	[ArtikelNr_5] [varchar](10) NULL,
	[Anzahl_5] [decimal](19, 8) NULL,
	[Text1_5] [varchar](60) NULL,
	[Text2_5] [varchar](60) NULL,
	[Netto_5] [decimal](19, 8) NULL,
	[MwSt_5] [decimal](19, 8) NULL,
	[MwSt_Bet_5] [decimal](19, 8) NULL,
	[Brutto_5] [decimal](19, 8) NULL,
	[EK_Art_5] [decimal](19, 8) NULL,
	[Spanne_5] [decimal](19, 8) NULL,
	[Rabatt_5] [decimal](19, 8) NULL,
	[VK_Art_5] [decimal](19, 8) NULL,
	[VK_Preis_5] [decimal](19, 8) NULL,
	[Konto5] [int] NULL,
	[KoSt5] [varchar](10) NULL,
	[KoTr5] [int] NULL,
	[ArtikelNr_6] [varchar](10) NULL,
	[Anzahl_6] [decimal](19, 8) NULL,
	[Text1_6] [varchar](60) NULL,
	[Text2_6] [varchar](60) NULL,
	[Netto_6] [decimal](19, 8) NULL,
	[MwSt_6] [decimal](19, 8) NULL,
	[MwSt_Bet_6] [decimal](19, 8) NULL,
	[Brutto_6] [decimal](19, 8) NULL,
	[EK_Art_6] [decimal](19, 8) NULL,
	[Spanne_6] [decimal](19, 8) NULL,
	[Rabatt_6] [decimal](19, 8) NULL,
	[VK_Art_6] [decimal](19, 8) NULL,
	[VK_Preis_6] [decimal](19, 8) NULL,
	[Konto6] [int] NULL,
	[KoSt6] [varchar](10) NULL,
	[KoTr6] [int] NULL,
	[ArtikelNr_7] [varchar](10) NULL,
	[Anzahl_7] [decimal](19, 8) NULL,
	[Text1_7] [varchar](60) NULL,
	[Text2_7] [varchar](60) NULL,
	[Netto_7] [decimal](19, 8) NULL,
	[MwSt_7] [decimal](19, 8) NULL,
	[MwSt_Bet_7] [decimal](19, 8) NULL,
	[Brutto_7] [decimal](19, 8) NULL,
	[EK_Art_7] [decimal](19, 8) NULL,
	[Spanne_7] [decimal](19, 8) NULL,
	[Rabatt_7] [decimal](19, 8) NULL,
	[VK_Art_7] [decimal](19, 8) NULL,
	[VK_Preis_7] [decimal](19, 8) NULL,
	[Konto7] [int] NULL,
	[KoSt7] [varchar](10) NULL,
	[KoTr7] [int] NULL,
	[ArtikelNr_8] [varchar](10) NULL,
	[Anzahl_8] [decimal](19, 8) NULL,
	[Text1_8] [varchar](60) NULL,
	[Text2_8] [varchar](60) NULL,
	[Netto_8] [decimal](19, 8) NULL,
	[MwSt_8] [decimal](19, 8) NULL,
	[MwSt_Bet_8] [decimal](19, 8) NULL,
	[Brutto_8] [decimal](19, 8) NULL,
	[EK_Art_8] [decimal](19, 8) NULL,
	[Spanne_8] [decimal](19, 8) NULL,
	[Rabatt_8] [decimal](19, 8) NULL,
	[VK_Art_8] [decimal](19, 8) NULL,
	[VK_Preis_8] [decimal](19, 8) NULL,
	[Konto8] [int] NULL,
	[KoSt8] [varchar](10) NULL,
	[KoTr8] [int] NULL,
	[ArtikelNr_9] [varchar](10) NULL,
	[Anzahl_9] [decimal](19, 8) NULL,
	[Text1_9] [varchar](60) NULL,
	[Text2_9] [varchar](60) NULL,
	[Netto_9] [decimal](19, 8) NULL,
	[MwSt_9] [decimal](19, 8) NULL,
	[MwSt_Bet_9] [decimal](19, 8) NULL,
	[Brutto_9] [decimal](19, 8) NULL,
	[EK_Art_9] [decimal](19, 8) NULL,
	[Spanne_9] [decimal](19, 8) NULL,
	[Rabatt_9] [decimal](19, 8) NULL,
	[VK_Art_9] [decimal](19, 8) NULL,
	[VK_Preis_9] [decimal](19, 8) NULL,
	[Konto9] [int] NULL,
	[KoSt9] [varchar](10) NULL,
	[KoTr9] [int] NULL,
	[ArtikelNr_10] [varchar](10) NULL,
	[Anzahl_10] [decimal](19, 8) NULL,
	[Text1_10] [varchar](60) NULL,
	[Text2_10] [varchar](60) NULL,
	[Netto_10] [decimal](19, 8) NULL,
	[MwSt_10] [decimal](19, 8) NULL,
	[MwSt_Bet_10] [decimal](19, 8) NULL,
	[Brutto_10] [decimal](19, 8) NULL,
	[EK_Art_10] [decimal](19, 8) NULL,
	[Spanne_10] [decimal](19, 8) NULL,
	[Rabatt_10] [decimal](19, 8) NULL,
	[VK_Art_10] [decimal](19, 8) NULL,
	[VK_Preis_10] [decimal](19, 8) NULL,
	[Konto10] [int] NULL,
	[KoSt10] [varchar](10) NULL,
	[KoTr10] [int] NULL,
	[Gesamt_Netto] [decimal](19, 8) NULL,
	[Gesamt_Brutto] [decimal](19, 8) NULL,
 CONSTRAINT [PK_RECHN] PRIMARY KEY CLUSTERED 
(
	[FORM_ART] ASC,
	[RechNummer] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Sportarten]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Sportarten](
	[KZ] [varchar](30) NOT NULL,
	[NUMMER] [varchar](10) NOT NULL,
	[SPORTART] [varchar](60) NULL,
	[VerbandNr] [varchar](10) NULL,
 CONSTRAINT [PK_Sportarten] PRIMARY KEY CLUSTERED 
(
	[KZ] ASC,
	[NUMMER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[SportartenV]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[SportartenV](
	[NUMMER] [varchar](10) NOT NULL,
	[SPORTART] [varchar](60) NULL,
	[VerbandNr] [varchar](10) NULL,
	[KZ] [varchar](30) NULL,
 CONSTRAINT [PK_SportartenV] PRIMARY KEY CLUSTERED 
(
	[NUMMER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[W_Vorl]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[W_Vorl](
	[G_DATUM] [datetime] NOT NULL,
	[BENUTZER] [varchar](20) NOT NULL,
	[ADRNR] [int] NOT NULL,
	[ZEIT] [varchar](8) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[UhrZeit] [datetime] NULL,
	[Betreff] [varchar](100) NULL,
	[Erledigt] [char](1) NULL,
 CONSTRAINT [PK_W_vorl] PRIMARY KEY CLUSTERED 
(
	[G_DATUM] ASC,
	[BENUTZER] ASC,
	[ADRNR] ASC,
	[ZEIT] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[d_blz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[d_blz](
	[BLZ] [varchar](8) NOT NULL,
	[LfdNr] [int] NULL,
	[BANK] [varchar](27) NULL,
	[ORT] [varchar](35) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[d_orte]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[d_orte](
	[Nr] [int] NOT NULL,
	[PLZ] [varchar](10) NULL,
	[Ort] [varchar](40) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[d_str]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[d_str](
	[Nr] [int] NOT NULL,
	[PLZ] [varchar](10) NULL,
	[Ort] [varchar](40) NULL,
	[Strasse] [varchar](60) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[fachverbaende]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[fachverbaende](
	[KZ] [varchar](30) NOT NULL,
	[NUMMER] [varchar](10) NOT NULL,
	[FACHVERBAN] [varchar](60) NULL,
 CONSTRAINT [PK_fachverbaende] PRIMARY KEY CLUSTERED 
(
	[KZ] ASC,
	[NUMMER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[tmpKSBja]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[tmpKSBja](
	[Benutzer] [varchar](20) NULL,
	[Fachverband] [varchar](10) NULL,
	[Skz2] [varchar](10) NULL,
	[AnzahlM] [int] NULL,
	[AnzahlW] [int] NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[tmpKSBjaList]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[tmpKSBjaList](
	[Benutzer] [varchar](20) NULL,
	[AdrNr] [int] NULL,
	[Fachverband] [varchar](10) NULL,
	[Skz2] [varchar](10) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[KundeNotiz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
CREATE TABLE [dbo].[KundeNotiz](
	[Nr] [int] IDENTITY(1,1) NOT NULL,
	[AdrNr] [int] NOT NULL,
	[Notiz] [nvarchar](200) NULL,
	[Angelegt] [datetime] NOT NULL,
 CONSTRAINT [PK_KundeNotiz] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
/****** Object:  View [dbo].[vKundeNotiz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
IF NOT EXISTS (SELECT * FROM sys.views WHERE object_id = OBJECT_ID(N'[dbo].[vKundeNotiz]'))
EXEC dbo.sp_executesql @statement = N'CREATE VIEW [dbo].[vKundeNotiz]
AS
SELECT n.Nr, n.AdrNr, a.Name, n.Notiz, n.Angelegt
FROM dbo.KundeNotiz n INNER JOIN dbo.Adresse a ON a.AdrNr = n.AdrNr
' 
GO
INSERT [dbo].[Mandstam] ([MandNr], [Name1], [Name2], [Strasse], [PLZ], [Ort], [Telefon], [Steuernummer], [Bank1], [Konto1], [BLZ1], [Fibukonto1], [Bank2], [Konto2], [BLZ2], [Fibukonto2], [Bank3], [Konto3], [BLZ3], [Fibukonto3]) VALUES (1, N'Turn- und Sportverein Lindenfeld 1897 e.V.', N'Geschäftsstelle', N'Sportplatzweg 3', N'04779', N'Lindenfeld', N'03471 555100', N'231/140/55501', N'Stadtsparkasse Lindenfeld', N'1000245', N'86055417', NULL, N'Volksbank Auental eG', N'', N'86069211', 1210, N' Kreissparkasse Auental ', N'3004711', N'86052290', 1200)
INSERT [dbo].[EINST] ([Nr], [LIFERNR], [ANGEBNR], [RECHNR], [MwStSatz], [Waehrung], [Sicherungspfad]) VALUES (1, 1, 1, 1, CAST(19.00 AS Decimal(5, 2)), N'EUR', N'C:\Norvan\Sicherung\001')
INSERT [dbo].[PASSDB] ([Nr], [Datenbank], [Programmversion]) VALUES (1, N'Norvan001', N'19.4')
INSERT [dbo].[PASS] ([BENUTZER], [Name], [Passwort], [Gruppe]) VALUES (N'ADMIN', N'Vereinsverwaltung', NULL, N'Admin')
INSERT [dbo].[PASS] ([BENUTZER], [Name], [Passwort], [Gruppe]) VALUES (N'KASSE', N'Kassenwart', NULL, N'Fibu')
INSERT [dbo].[PASS] ([BENUTZER], [Name], [Passwort], [Gruppe]) VALUES (N'GDPdU', N'Datenzugriff Betriebsprüfung', NULL, N'Pruefer')
INSERT [dbo].[PASS] ([BENUTZER], [Name], [Passwort], [Gruppe]) VALUES (N'TRAINER1', N'Übungsleitung Turnen', NULL, N'Mitglieder')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (1, N'1001', N'Frau', NULL, N'Greta', N'Holzapfel', NULL, NULL, NULL, N'Am Mühlgraben 12', N'DE', N'04779', N'Lindenfeld', N'03471', N'555201', N'greta.holzapfel@example.org', CAST(N'1972-03-14T00:00:00.000' AS DateTime), NULL, N'Vorsitzende', CAST(N'1995-01-01T00:00:00.000' AS DateTime), NULL, N'Turnen', N'L', N'Stadtsparkasse Lindenfeld', N'86055417', N'7730012', N'DE20860554170007730012', N'SLNFDE81XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (2, N'1002', N'Herr', NULL, N'Jonas', N'Brückner', NULL, NULL, NULL, N'Lindenallee 5', N'DE', N'04779', N'Lindenfeld', N'03471', N'555202', N'j.brueckner@example.org', CAST(N'1968-09-22T00:00:00.000' AS DateTime), N'WEIBLICH', N'Kassenwart', CAST(N'1988-04-01T00:00:00.000' AS DateTime), NULL, N'Fußball', N'L', N'Volksbank Auental eG', N'86069211', N'4711', N'DE91860692110000004711', N'GENAUDE8XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (3, N'1003', N'Frau', NULL, N'Mia', N'Sommerfeld', NULL, NULL, NULL, N'Birkenweg 8a', N'DE', N'04779', N'Lindenfeld', N'03471', N'555203', NULL, CAST(N'1990-06-07T00:00:00.000' AS DateTime), N'WEIBLICH', N'', CAST(N'2010-09-01T00:00:00.000' AS DateTime), NULL, N'Leichtathletik', N'L', N'Kreissparkasse Auental', N'86052290', N'118833', N'DE49860522900000118833', N'KSAUDE81XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (4, NULL, N'Herr', NULL, N'Lukas', N'Tannberg', NULL, NULL, NULL, N'Wiesenstraße 21', N'DE', N'04780', N'Auental', N'034712', N'555204', NULL, CAST(N'1985-01-30T00:00:00.000' AS DateTime), NULL, NULL, CAST(N'2018-01-15T00:00:00.000' AS DateTime), NULL, N'Fußball', N'L', N'Volksbank Auental eG', N'86069211', N'2093344', N'DE84860692110002093344', N'GENAUDE8XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (5, N'1005', N'Frau', NULL, N'Ida', N'Krautwurst', NULL, NULL, NULL, N'Kirchgasse 2', N'DE', N'04779', N'Lindenfeld', NULL, N'03471 555205', N'ida.k@example.org', CAST(N'1955-11-11T00:00:00.000' AS DateTime), N'WEIBLICH', NULL, CAST(N'1979-03-01T00:00:00.000' AS DateTime), NULL, N'Turnen', N'U', NULL, NULL, NULL, NULL, NULL)
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (6, N'1006', N'Herr', NULL, N'Felix', N'Morgenroth', NULL, NULL, NULL, N'Am Anger 17', N'DE', N'04780', N'Auental', N'034712', N'555206', NULL, CAST(N'1977-05-03T00:00:00.000' AS DateTime), N'MÄNNLICH', N'Platzwart', CAST(N'2005-01-01T00:00:00.000' AS DateTime), CAST(N'2023-12-31T00:00:00.000' AS DateTime), N'Fußball', N'L', N'Stadtsparkasse Lindenfeld', N'86055417', N'5066010', N'DE52860554170005066010', N'SLNFDE81XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (7, N'1007', N'Frau', NULL, N'Paula', N'Wiesinger', NULL, NULL, NULL, N'Gartenstraße 40', N'DE', N'04779', N'Lindenfeld', N'03471', NULL, NULL, CAST(N'2011-08-19T00:00:00.000' AS DateTime), NULL, NULL, CAST(N'2019-09-01T00:00:00.000' AS DateTime), NULL, N'Turnen', N'B', NULL, NULL, NULL, NULL, NULL)
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (8, N'1008', N'Herr', NULL, N'Theo', N'Haselbach', NULL, NULL, NULL, N'Uferweg 3', N'DE', N'04780', N'Auental', NULL, NULL, NULL, CAST(N'2012-02-27T00:00:00.000' AS DateTime), NULL, NULL, CAST(N'2020-03-01T00:00:00.000' AS DateTime), NULL, N'Fußball', N'L', NULL, NULL, NULL, NULL, NULL)
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (9, N'1009', N'Frau', NULL, N'Anja', N'Haselbach', NULL, NULL, NULL, N'Uferweg 3', N'DE', N'04780', N'Auental', N'034712', N'555209', N'anja.haselbach@example.org', CAST(N'1983-07-16T00:00:00.000' AS DateTime), NULL, N'Jugendwartin', CAST(N'2020-03-01T00:00:00.000' AS DateTime), NULL, N'Fußball', N'L', N'Kreissparkasse Auental', N'86052290', N'7001234', N'DE62860522900007001234', N'KSAUDE81XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (10, NULL, N'Firma', NULL, NULL, NULL, N'Getränke Auental Vertriebs-GmbH', NULL, N'Auental', N'Gewerbering 9', N'DE', N'04780', N'Auental', N'034712', N'555210', N'info@example.org', NULL, NULL, N'Sponsor', NULL, NULL, NULL, N'U', N'Volksbank Auental eG', N'86069211', N'9901001', N'DE50860692110009901001', N'GENAUDE8XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Anrede2], [Vorname], [Name], [Firma1], [Firma2], [Firma4], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Betreung], [Funktion], [Eintritt], [Austritt], [Abteilung], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (11, N' 1011 ', N'Herr', NULL, N'Karl', N'Obermeier', NULL, NULL, NULL, N'Schulstraße 1', N'DE', N'04779', N'Lindenfeld', N'03471', N'555211', NULL, CAST(N'1949-01-01T00:00:00.000' AS DateTime), N'MÄNNLICH', N'Ehrenvorsitzender', CAST(N'1965-01-01T00:00:00.000' AS DateTime), NULL, N'Tischtennis', N'L', N'Stadtsparkasse Lindenfeld', N'86055417', N'300900', N'DE35860554170000300900', N'SLNFDE81XXX')
INSERT [dbo].[HyAdresse] ([AdrNr], [LfdNr], [Datum], [Name], [Vorname], [Strasse], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3]) VALUES (3, 1, CAST(N'2015-03-01T00:00:00.000' AS DateTime), N'Sommerfeld', N'Mia', N'Hauptstraße 77', N'04779', N'Lindenfeld', N'03471', N'555903', NULL)
INSERT [dbo].[AdresseZukunft] ([AdrNr], [GueltigAb], [Name], [Vorname], [Strasse], [PLZ], [Ort], [Telefon1], [Telefon3]) VALUES (9, CAST(N'2025-01-01T00:00:00.000' AS DateTime), N'Haselbach', N'Anja', N'Seeweg 14', N'04780', N'Auental', N'555219', N'anja.haselbach@example.org')
INSERT [dbo].[LogAdr] ([LfdNr], [AdrNr], [Datum], [Benutzer], [Name], [Telefon3]) VALUES (1, 3, CAST(N'2015-03-01T00:00:00.000' AS DateTime), N'ADMIN', N'Sommerfeld', N'mia.s@example.org')
INSERT [dbo].[LogAnd] ([LfdNr], [Datum], [Benutzer], [AdrNr]) VALUES (1, CAST(N'2024-01-10T00:00:00.000' AS DateTime), N'ADMIN', 2)
INSERT [dbo].[LogAnd] ([LfdNr], [Datum], [Benutzer], [AdrNr]) VALUES (2, CAST(N'2024-02-12T00:00:00.000' AS DateTime), N'KASSE', 9)
INSERT [dbo].[Kontakt] ([LfdNr], [AdrNr], [Datum], [Betreff], [Benutzer], [WordFile]) VALUES (1, 1, CAST(N'2024-01-15T00:00:00.000' AS DateTime), N'Einladung Jahreshauptversammlung', N'ADMIN', N'C:\Norvan\Briefe\001\Einladung_JHV_2024.docx')
INSERT [dbo].[Kontakt] ([LfdNr], [AdrNr], [Datum], [Betreff], [Benutzer], [WordFile]) VALUES (2, 9, CAST(N'2024-02-20T00:00:00.000' AS DateTime), N'Rückfrage Familienbeitrag', N'KASSE', NULL)
INSERT [dbo].[Inter] ([Kennung], [Bezeichnung]) VALUES (N'EHRENAMT', N'Ehrenamtliche Helfer')
INSERT [dbo].[Inter] ([Kennung], [Bezeichnung]) VALUES (N'UEBL', N'Übungsleiter')
INSERT [dbo].[Inter] ([Kennung], [Bezeichnung]) VALUES (N'VORSTAND', N'Vorstand')
INSERT [dbo].[Interes] ([AdrNr], [Kennung]) VALUES (1, N'VORSTAND')
INSERT [dbo].[Interes] ([AdrNr], [Kennung]) VALUES (2, N'VORSTAND')
INSERT [dbo].[Interes] ([AdrNr], [Kennung]) VALUES (9, N'UEBL')
INSERT [dbo].[Interes] ([AdrNr], [Kennung]) VALUES (3, N'EHRENAMT')
INSERT [dbo].[Interes1] ([AdrNr], [Kennung], [Bemerkung]) VALUES (9, N'UEBL', N'Lizenz C Breitensport')
INSERT [dbo].[Mgart] ([Art], [Bezeichnung], [Betrag], [Sollstellung], [Konto]) VALUES (1, N'Erwachsene', CAST(120.00000000 AS Decimal(19, 8)), N'jährlich', 4000)
INSERT [dbo].[Mgart] ([Art], [Bezeichnung], [Betrag], [Sollstellung], [Konto]) VALUES (2, N'Jugendliche', CAST(60.00000000 AS Decimal(19, 8)), N'halbjährl.', 4000)
INSERT [dbo].[Mgart] ([Art], [Bezeichnung], [Betrag], [Sollstellung], [Konto]) VALUES (3, N'Familienbeitrag', CAST(15.00000000 AS Decimal(19, 8)), N'monatlich', 4000)
INSERT [dbo].[Mgart] ([Art], [Bezeichnung], [Betrag], [Sollstellung], [Konto]) VALUES (4, N'Fördermitglied', CAST(40.00000000 AS Decimal(19, 8)), N'quartal', 4010)
INSERT [dbo].[MgArtDat] ([Art], [Datum]) VALUES (1, CAST(N'2024-01-15T00:00:00.000' AS DateTime))
INSERT [dbo].[MgArtDat] ([Art], [Datum]) VALUES (2, CAST(N'2024-01-15T00:00:00.000' AS DateTime))
INSERT [dbo].[MgArtDat] ([Art], [Datum]) VALUES (2, CAST(N'2024-07-15T00:00:00.000' AS DateTime))
INSERT [dbo].[MgArtDat] ([Art], [Datum]) VALUES (9, CAST(N'2023-01-15T00:00:00.000' AS DateTime))
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [VertragEnde], [Betrag], [AbwAdrNr]) VALUES (1, N'1', 1, N'Erwachsene', N'jährlich', CAST(N'1995-01-01T00:00:00.000' AS DateTime), NULL, CAST(120.00000000 AS Decimal(19, 8)), NULL)
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [VertragEnde], [Betrag], [AbwAdrNr]) VALUES (2, N'1', 1, N'Erwachsen', N'jährlich', CAST(N'1988-04-01T00:00:00.000' AS DateTime), NULL, CAST(120.00000000 AS Decimal(19, 8)), NULL)
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [VertragEnde], [Betrag], [AbwAdrNr]) VALUES (3, N'1', 1, N'Erwachsene', N'jährlich', CAST(N'2010-09-01T00:00:00.000' AS DateTime), NULL, CAST(120.00000000 AS Decimal(19, 8)), NULL)
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [VertragEnde], [Betrag], [AbwAdrNr]) VALUES (4, N'1', 1, N'Erwachsene', N'jährlich', CAST(N'2018-01-15T00:00:00.000' AS DateTime), NULL, CAST(120.00000000 AS Decimal(19, 8)), 0)
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [VertragEnde], [Betrag], [AbwAdrNr]) VALUES (5, N'1', 4, N'Förderer', N'quartal', CAST(N'1979-03-01T00:00:00.000' AS DateTime), NULL, CAST(40.00000000 AS Decimal(19, 8)), NULL)
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [VertragEnde], [Betrag], [AbwAdrNr]) VALUES (6, N'1', 1, N'Erwachsene', N'jährlich', CAST(N'2005-01-01T00:00:00.000' AS DateTime), CAST(N'2023-12-31T00:00:00.000' AS DateTime), CAST(120.00000000 AS Decimal(19, 8)), NULL)
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [VertragEnde], [Betrag], [AbwAdrNr]) VALUES (7, N'1', 2, N'Jugendliche', N'halbjährl.', CAST(N'2019-09-01T00:00:00.000' AS DateTime), NULL, CAST(60.00000000 AS Decimal(19, 8)), NULL)
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [VertragEnde], [Betrag], [AbwAdrNr]) VALUES (8, N'1', 3, N'Familienbeitrag', N'monatlich', CAST(N'2020-03-01T00:00:00.000' AS DateTime), NULL, CAST(15.00000000 AS Decimal(19, 8)), 9)
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [VertragEnde], [Betrag], [AbwAdrNr]) VALUES (11, N'1', 9, N'Ehrenmitglied (alt)', N'jährlich', CAST(N'1965-01-01T00:00:00.000' AS DateTime), NULL, CAST(0.00000000 AS Decimal(19, 8)), NULL)
INSERT [dbo].[MgSolln] ([AdrNr], [VertragNr], [Jahr], [Monat], [Art], [ArtName], [Betrag], [Offen], [RgNr]) VALUES (1, N'1', 2024, 1, 1, N'Erwachsene', CAST(120.00000000 AS Decimal(19, 8)), N'N', NULL)
INSERT [dbo].[MgSolln] ([AdrNr], [VertragNr], [Jahr], [Monat], [Art], [ArtName], [Betrag], [Offen], [RgNr]) VALUES (2, N'1', 2024, 1, 1, N'Erwachsen', CAST(120.00000000 AS Decimal(19, 8)), N'J', NULL)
INSERT [dbo].[MgSolln] ([AdrNr], [VertragNr], [Jahr], [Monat], [Art], [ArtName], [Betrag], [Offen], [RgNr]) VALUES (3, N'1', 2024, 1, 1, N'Erwachsene', CAST(120.00000000 AS Decimal(19, 8)), N'N', NULL)
INSERT [dbo].[MgSolln] ([AdrNr], [VertragNr], [Jahr], [Monat], [Art], [ArtName], [Betrag], [Offen], [RgNr]) VALUES (5, N'1', 2024, 1, 4, N'Förderer', CAST(40.00000000 AS Decimal(19, 8)), N'J', 2)
INSERT [dbo].[MgSolln] ([AdrNr], [VertragNr], [Jahr], [Monat], [Art], [ArtName], [Betrag], [Offen], [RgNr]) VALUES (7, N'1', 2024, 1, 2, N'Jugendliche', CAST(60.00000000 AS Decimal(19, 8)), N'N', NULL)
INSERT [dbo].[MgSolln] ([AdrNr], [VertragNr], [Jahr], [Monat], [Art], [ArtName], [Betrag], [Offen], [RgNr]) VALUES (8, N'1', 2024, 1, 3, N'Familienbeitrag', CAST(15.00000000 AS Decimal(19, 8)), N'N', NULL)
INSERT [dbo].[MgSolln] ([AdrNr], [VertragNr], [Jahr], [Monat], [Art], [ArtName], [Betrag], [Offen], [RgNr]) VALUES (8, N'1', 2024, 2, 3, N'Familienbeitrag', CAST(15.00000000 AS Decimal(19, 8)), N'J', NULL)
INSERT [dbo].[MgLast] ([LfdNr], [AdrNr], [VertragNr], [Jahr], [Zeitraum], [Art], [Betrag], [Datum]) VALUES (1, 1, N'1', 2024, 1, 1, CAST(120.00000000 AS Decimal(19, 8)), CAST(N'2024-02-01T00:00:00.000' AS DateTime))
INSERT [dbo].[MgLast] ([LfdNr], [AdrNr], [VertragNr], [Jahr], [Zeitraum], [Art], [Betrag], [Datum]) VALUES (2, 3, N'1', 2024, 1, 1, CAST(120.00000000 AS Decimal(19, 8)), CAST(N'2024-02-01T00:00:00.000' AS DateTime))
INSERT [dbo].[MgLast] ([LfdNr], [AdrNr], [VertragNr], [Jahr], [Zeitraum], [Art], [Betrag], [Datum]) VALUES (3, 8, N'1', 2024, 1, 3, CAST(15.00000000 AS Decimal(19, 8)), CAST(N'2024-02-01T00:00:00.000' AS DateTime))
INSERT [dbo].[F6KOST] ([KoSt], [Bezeichnung], [Verantwortlich]) VALUES (10, N'Fußball', N'Jonas Brückner')
INSERT [dbo].[F6KOST] ([KoSt], [Bezeichnung], [Verantwortlich]) VALUES (20, N'Turnen', N'Greta Holzapfel')
INSERT [dbo].[F6KOST] ([KoSt], [Bezeichnung], [Verantwortlich]) VALUES (30, N'Leichtathletik', NULL)
INSERT [dbo].[F6KOST] ([KoSt], [Bezeichnung], [Verantwortlich]) VALUES (90, N'Verwaltung', N'Geschäftsstelle')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (0, NULL, NULL, 0, 0, N'ohne')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1070, 3801, 1571, 0, 0, N'7%')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1190, 3806, 1576, 0, 0, N'19%')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1170, 3806, 1576, 0, 0, N'alt')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1160, 3805, 1575, 0, 0, N'16%')
INSERT [dbo].[F5einst] ([BUCHJAHR], [MONAT], [Kontenrahmen]) VALUES (2023, 12, N'SKR 49')
INSERT [dbo].[F5einst] ([BUCHJAHR], [MONAT], [Kontenrahmen]) VALUES (2024, 3, N'SKR 49')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 1000, N'Kasse', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, N'K', N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 1200, N'Kreissparkasse Auental', N'Sachkonto', NULL, N'ohne Steuer', N'Wahr', NULL, N'B', N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 1210, N'Volksbank Auental', N'Sachkonto', NULL, N'ohne Steuer', N'Wahr', NULL, N'B', N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 3220, N'Spenden', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 4000, N'Mitgliedsbeiträge', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 4010, N'Förderbeiträge', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 6300, N'Hallenmiete', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, NULL, N'A')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 8300, N'Erlöse Vereinsheim 7 %', N'Sachkonto', 1070, N'MehrwertSteuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 8400, N'Erlöse Werbung 19 %', N'Sachkonto', 1190, N'MehrwertSteuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 4900, N'Sportgeräte', N'Sachkonto', 1160, N'VorSteuer', NULL, NULL, NULL, N'A')
INSERT [dbo].[F5kennz] ([BILANZ_GUV], [KENNZAHLH], [BEZEICHG]) VALUES (N'GUV', N'1000', N'Ideeller Bereich')
INSERT [dbo].[F5kennz] ([BILANZ_GUV], [KENNZAHLH], [BEZEICHG]) VALUES (N'GUV', N'2000', N'Vermögensverwaltung')
INSERT [dbo].[F5kennz] ([BILANZ_GUV], [KENNZAHLH], [BEZEICHG]) VALUES (N'BILANZ', N'0100', N'Anlagevermögen')
INSERT [dbo].[F5Kasses] ([Konto], [Bezeichnung], [KB], [AktBelegNr]) VALUES (1000, N'Kasse Geschäftsstelle', N'K', 57)
INSERT [dbo].[F5Kasses] ([Konto], [Bezeichnung], [KB], [AktBelegNr]) VALUES (1200, N'Kreissparkasse', N'B', 112)
INSERT [dbo].[F5Kasses] ([Konto], [Bezeichnung], [KB], [AktBelegNr]) VALUES (1210, N'Volksbank', N'B', 9)
INSERT [dbo].[F5BuText] ([Nr], [Text], [Konto], [GegenKonto]) VALUES (1, N'BEITRAG', 1200, 4000)
INSERT [dbo].[F5BuText] ([Nr], [Text], [Konto], [GegenKonto]) VALUES (2, N'SPENDE', 1200, 3220)
INSERT [dbo].[F5BuText] ([Nr], [Text], [Konto], [GegenKonto]) VALUES (3, N'AUFNAHMEGEBÜHREN', 1000, 4000)
INSERT [dbo].[F5BuText] ([Nr], [Text], [Konto], [GegenKonto]) VALUES (4, N'Hallenmiete Januar', 6300, 1200)
INSERT [dbo].[F5BEW4] ([BUCHJAHR], [InterneNr], [LfdNr], [SUCHTEXT], [DIALOG_STAP], [DATUM], [BELEGNR], [KONTO], [GEGENKONTO], [SOLL], [HABEN], [TEXT], [KOST]) VALUES (2024, 1, 1, N'BEITRAG', N'B', CAST(N'2024-02-01T00:00:00.000' AS DateTime), 1, 1200, 4000, CAST(120.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Beitrag Holzapfel 2024', 10)
INSERT [dbo].[F5BEW4] ([BUCHJAHR], [InterneNr], [LfdNr], [SUCHTEXT], [DIALOG_STAP], [DATUM], [BELEGNR], [KONTO], [GEGENKONTO], [SOLL], [HABEN], [TEXT], [KOST]) VALUES (2024, 2, 1, NULL, N'K', CAST(N'2024-02-05T00:00:00.000' AS DateTime), 2, 1000, 8300, CAST(0.00000000 AS Decimal(19, 8)), CAST(45.50000000 AS Decimal(19, 8)), N'Vereinsheim Verkauf', 90)
INSERT [dbo].[F5BEW4] ([BUCHJAHR], [InterneNr], [LfdNr], [SUCHTEXT], [DIALOG_STAP], [DATUM], [BELEGNR], [KONTO], [GEGENKONTO], [SOLL], [HABEN], [TEXT], [KOST]) VALUES (2024, 3, 1, N'', N'K', CAST(N'2024-02-06T00:00:00.000' AS DateTime), 3, 6300, 1000, CAST(80.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Hallenmiete Januar', 20)
INSERT [dbo].[F5Bew4s] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Kassenbuch', 1, CAST(N'2024-02-05T00:00:00.000' AS DateTime), 2, 1000, 8300, CAST(45.50000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Vereinsheim Verkauf', 90)
INSERT [dbo].[F5Bew4s] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Bankbuch', 2, CAST(N'2024-02-01T00:00:00.000' AS DateTime), 1, 1200, 4000, CAST(120.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Beitrag Holzapfel 2024', 10)
INSERT [dbo].[F5Bew4s] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Kassenbuch', 3, CAST(N'2024-02-06T00:00:00.000' AS DateTime), 3, 6300, 1000, CAST(0.00000000 AS Decimal(19, 8)), CAST(80.00400000 AS Decimal(19, 8)), N'Hallenmiete Januar', 20)
INSERT [dbo].[F5BEW4SG] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Kassenbuch', 1, CAST(N'2024-02-05T00:00:00.000' AS DateTime), 2, 1000, 8300, CAST(45.50000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Vereinsheim Verkauf', 90)
INSERT [dbo].[F5BEW4SG] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Bankbuch', 2, CAST(N'2024-02-01T00:00:00.000' AS DateTime), 1, 1200, 4000, CAST(120.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Beitrag Holzapfel 2024', 10)
INSERT [dbo].[F5BEW4SG] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Kassenbuch', 3, CAST(N'2024-02-06T00:00:00.000' AS DateTime), 3, 6300, 1000, CAST(0.00000000 AS Decimal(19, 8)), CAST(80.00400000 AS Decimal(19, 8)), N'Hallenmiete Januar', 20)
INSERT [dbo].[F5BW4SGA] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Kassenbuch', 1, CAST(N'2024-02-05T00:00:00.000' AS DateTime), 2, 1000, 8300, CAST(45.50000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Vereinsheim Verkauf', 90)
INSERT [dbo].[F5BW4SGA] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Bankbuch', 2, CAST(N'2024-02-01T00:00:00.000' AS DateTime), 1, 1200, 4000, CAST(120.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Beitrag Holzapfel 2024', 10)
INSERT [dbo].[F5BW4SGA] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Kassenbuch', 3, CAST(N'2024-02-06T00:00:00.000' AS DateTime), 3, 6300, 1000, CAST(0.00000000 AS Decimal(19, 8)), CAST(80.00400000 AS Decimal(19, 8)), N'Hallenmiete Januar', 20)
INSERT [dbo].[F5Bw4sa] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Kassenbuch', 1, CAST(N'2024-02-05T00:00:00.000' AS DateTime), 2, 1000, 8300, CAST(45.50000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Vereinsheim Verkauf', 90)
INSERT [dbo].[F5Bw4sa] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Bankbuch', 2, CAST(N'2024-02-01T00:00:00.000' AS DateTime), 1, 1200, 4000, CAST(120.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), N'Beitrag Holzapfel 2024', 10)
INSERT [dbo].[F5Bw4sa] ([BUCHJAHR], [Stapel], [LfdNr], [Datum], [BelegNr], [Konto], [GegenKonto], [Soll], [Haben], [BuchngsText], [KoSt]) VALUES (2024, N'Kassenbuch', 3, CAST(N'2024-02-06T00:00:00.000' AS DateTime), 3, 6300, 1000, CAST(0.00000000 AS Decimal(19, 8)), CAST(80.00400000 AS Decimal(19, 8)), N'Hallenmiete Januar', 20)
INSERT [dbo].[F5Sicht] ([Benutzer], [Ansicht], [Spalten]) VALUES (N'KASSE', N'Journal', N'Datum;BelegNr;Konto;GegenKonto;Soll;Haben;Text')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Sachsen', N'0012', N'Fußball', N'12')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Sachsen', N'0031', N'Leichtathletik', N'31')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Sachsen', N'0047', N'Turnen', N'47')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Hessen', N'0012', N'Fußball (alt)', N'12')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'BLSV', N' 0098 ', N'Tischtennis', N'29 ')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Sachsen', N'12', N'Sächsischer Fußball-Verband')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Sachsen', N'31', N'Leichtathletik-Verband Sachsen')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Sachsen', N'47', N'Sächsischer Turnverband')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Hessen', N'12', N'Fußballverband Hessen (alt)')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'BLSV', N'29', N' Tischtennisverband')
INSERT [dbo].[SportartenV] ([NUMMER], [SPORTART], [VerbandNr], [KZ]) VALUES (N'0012', N'Fußball', N'12', N'LSB Sachsen')
INSERT [dbo].[SportartenV] ([NUMMER], [SPORTART], [VerbandNr], [KZ]) VALUES (N'0031', N'Leichtathletik', N'31', N'LSB Sachsen')
INSERT [dbo].[SportartenV] ([NUMMER], [SPORTART], [VerbandNr], [KZ]) VALUES (N' 0047', N'Turnen', N'47 ', N'LSB Sachsen')
INSERT [dbo].[AdrSArt] ([AdrNr], [SArt], [KZ], [SPORTART], [FACHVERBAN], [VerbandNr], [Eintritt], [Austritt]) VALUES (1, N'0047', N'LSB Sachsen', N'Turnen', N'Sächsischer Turnverband', N'47', CAST(N'1995-01-01T00:00:00.000' AS DateTime), NULL)
INSERT [dbo].[AdrSArt] ([AdrNr], [SArt], [KZ], [SPORTART], [FACHVERBAN], [VerbandNr], [Eintritt], [Austritt]) VALUES (2, N'0012', N'LSB Sachsen', N'Fußball', N'Sächsischer Fußball-Verband', N'12', CAST(N'1988-04-01T00:00:00.000' AS DateTime), NULL)
INSERT [dbo].[AdrSArt] ([AdrNr], [SArt], [KZ], [SPORTART], [FACHVERBAN], [VerbandNr], [Eintritt], [Austritt]) VALUES (3, N'0031 ', N'LSB Sachsen', N'Leichtathletik', N'Leichtathletik-Verband Sachsen', N' 31', CAST(N'2010-09-01T00:00:00.000' AS DateTime), NULL)
INSERT [dbo].[AdrSArt] ([AdrNr], [SArt], [KZ], [SPORTART], [FACHVERBAN], [VerbandNr], [Eintritt], [Austritt]) VALUES (8, N'0012', N'LSB Sachsen', N'Fußball', N'Sächsischer Fußball-Verband', N'12', CAST(N'2020-03-01T00:00:00.000' AS DateTime), NULL)
INSERT [dbo].[W_Vorl] ([G_DATUM], [BENUTZER], [ADRNR], [ZEIT], [LfdNr], [Datum], [UhrZeit], [Betreff], [Erledigt]) VALUES (CAST(N'2024-01-10T00:00:00.000' AS DateTime), N'ADMIN', 1, N'10:15:00', 1, CAST(N'2024-03-15T00:00:00.000' AS DateTime), CAST(N'1900-01-01T09:05:00.000' AS DateTime), N'Vorstandssitzung', N'N')
INSERT [dbo].[W_Vorl] ([G_DATUM], [BENUTZER], [ADRNR], [ZEIT], [LfdNr], [Datum], [UhrZeit], [Betreff], [Erledigt]) VALUES (CAST(N'2024-01-10T00:00:00.000' AS DateTime), N'ADMIN', 2, N'10:16:30', 2, CAST(N'2024-03-15T00:00:00.000' AS DateTime), CAST(N'1900-01-01T09:05:00.000' AS DateTime), N'Vorstandssitzung', N'N')
INSERT [dbo].[W_Vorl] ([G_DATUM], [BENUTZER], [ADRNR], [ZEIT], [LfdNr], [Datum], [UhrZeit], [Betreff], [Erledigt]) VALUES (CAST(N'2024-02-12T00:00:00.000' AS DateTime), N'KASSE', 9, N'08:00:00', 3, CAST(N'2024-03-01T00:00:00.000' AS DateTime), CAST(N'1900-01-01T18:30:00.000' AS DateTime), N'Rückruf Familienbeitrag', N'J')
INSERT [dbo].[W_Vorl] ([G_DATUM], [BENUTZER], [ADRNR], [ZEIT], [LfdNr], [Datum], [UhrZeit], [Betreff], [Erledigt]) VALUES (CAST(N'2024-02-12T00:00:00.000' AS DateTime), N'KASSE', 0, N'08:05:00', 4, NULL, NULL, N'Kassenprüfung vorbereiten', N'N')
INSERT [dbo].[RECHN] ([RechNummer], [FORM_ART], [Datum], [KUNDE], [Jahr], [Zeitraum], [Offen], [Betreff], [ArtikelNr_1], [Anzahl_1], [Text1_1], [Text2_1], [Netto_1], [MwSt_1], [MwSt_Bet_1], [Brutto_1], [Konto1], [KoSt1], [Text1_2], [Text2_2], [Brutto_2], [Gesamt_Netto], [Gesamt_Brutto]) VALUES (1, N'Rechnung', CAST(N'2024-01-05T00:00:00.000' AS DateTime), 10, 2024, 1, N'N', N'Bandenwerbung 2024', N'W01', CAST(1.00000000 AS Decimal(19, 8)), N'Bandenwerbung Sportplatz', N'Saison 2024', CAST(500.00000000 AS Decimal(19, 8)), CAST(19.00000000 AS Decimal(19, 8)), CAST(95.00000000 AS Decimal(19, 8)), CAST(595.00000000 AS Decimal(19, 8)), 8400, N'90', NULL, NULL, NULL, CAST(500.00000000 AS Decimal(19, 8)), CAST(595.00000000 AS Decimal(19, 8)))
INSERT [dbo].[RECHN] ([RechNummer], [FORM_ART], [Datum], [KUNDE], [Jahr], [Zeitraum], [Offen], [Betreff], [ArtikelNr_1], [Anzahl_1], [Text1_1], [Text2_1], [Netto_1], [MwSt_1], [MwSt_Bet_1], [Brutto_1], [Konto1], [KoSt1], [Text1_2], [Text2_2], [Brutto_2], [Gesamt_Netto], [Gesamt_Brutto]) VALUES (2, N'Rechnung', CAST(N'2024-01-10T00:00:00.000' AS DateTime), 5, 2024, 1, N'J', N'Förderbeitrag', N'F01', CAST(1.00000000 AS Decimal(19, 8)), N'Förderbeitrag 1. Quartal', NULL, CAST(40.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), CAST(40.00000000 AS Decimal(19, 8)), 4010, N'90', NULL, NULL, NULL, CAST(40.00000000 AS Decimal(19, 8)), CAST(40.00000000 AS Decimal(19, 8)))
INSERT [dbo].[RECHN] ([RechNummer], [FORM_ART], [Datum], [KUNDE], [Jahr], [Zeitraum], [Offen], [Betreff], [ArtikelNr_1], [Anzahl_1], [Text1_1], [Text2_1], [Netto_1], [MwSt_1], [MwSt_Bet_1], [Brutto_1], [Konto1], [KoSt1], [Text1_2], [Text2_2], [Brutto_2], [Gesamt_Netto], [Gesamt_Brutto]) VALUES (3, N'Rechnung', CAST(N'2024-03-01T00:00:00.000' AS DateTime), 10, 2024, 3, N'J', N'Trikotwerbung', N'W02', CAST(2.00000000 AS Decimal(19, 8)), N'Trikotwerbung Herren', N'Trikotsatz Heim und Auswärts', CAST(800.00000000 AS Decimal(19, 8)), CAST(19.00000000 AS Decimal(19, 8)), CAST(152.00000000 AS Decimal(19, 8)), CAST(952.00000000 AS Decimal(19, 8)), 8400, N'10', N'Aufdruck Rückennummern', NULL, CAST(0.00000000 AS Decimal(19, 8)), CAST(800.00000000 AS Decimal(19, 8)), CAST(952.00000000 AS Decimal(19, 8)))
INSERT [dbo].[RECHN] ([RechNummer], [FORM_ART], [Datum], [KUNDE], [Jahr], [Zeitraum], [Offen], [Betreff], [ArtikelNr_1], [Anzahl_1], [Text1_1], [Text2_1], [Netto_1], [MwSt_1], [MwSt_Bet_1], [Brutto_1], [Konto1], [KoSt1], [Text1_2], [Text2_2], [Brutto_2], [Gesamt_Netto], [Gesamt_Brutto]) VALUES (1, N'Angebot', CAST(N'2023-11-20T00:00:00.000' AS DateTime), 10, 2023, 11, N'N', N'Angebot Werbung 2024', N'W01', CAST(1.00000000 AS Decimal(19, 8)), N'Bandenwerbung Sportplatz', NULL, CAST(500.00000000 AS Decimal(19, 8)), CAST(19.00000000 AS Decimal(19, 8)), CAST(95.00000000 AS Decimal(19, 8)), CAST(595.00000000 AS Decimal(19, 8)), 8400, N'90', NULL, NULL, NULL, CAST(500.00000000 AS Decimal(19, 8)), CAST(595.00000000 AS Decimal(19, 8)))
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'51352038', 1, N'Sparkasse Birkenhain', N'Birkenhain')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'51390777', 1, N'Raiffeisenbank Wiesengrund', N'Wiesengrund')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'86052290', 1, N'Kreissparkasse Auental', N'Auental')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'86055417', 1, N'Stadtsparkasse Lindenfeld', N'Lindenfeld')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'86069211', 1, N'Volksbank Auental eG', N'Auental')
INSERT [dbo].[d_blz] ([BLZ], [LfdNr], [BANK], [ORT]) VALUES (N'86055417', 1, N'Stadtsparkasse Lindenfeld', N'Auental')
INSERT [dbo].[d_orte] ([Nr], [PLZ], [Ort]) VALUES (1, N'04779', N'Lindenfeld')
INSERT [dbo].[d_orte] ([Nr], [PLZ], [Ort]) VALUES (2, N'04780', N'Auental')
INSERT [dbo].[d_str] ([Nr], [PLZ], [Ort], [Strasse]) VALUES (1, N'04779', N'Lindenfeld', N'Am Mühlgraben')
INSERT [dbo].[d_str] ([Nr], [PLZ], [Ort], [Strasse]) VALUES (2, N'04779', N'Lindenfeld', N'Lindenallee')
INSERT [dbo].[d_str] ([Nr], [PLZ], [Ort], [Strasse]) VALUES (3, N'04780', N'Auental', N'Uferweg')
INSERT [dbo].[Doomy] ([Dummy]) VALUES (N'X')
GO
SET IDENTITY_INSERT [dbo].[KundeNotiz] ON 
GO
INSERT [dbo].[KundeNotiz] ([Nr], [AdrNr], [Notiz], [Angelegt]) VALUES (1, 1, N'Beitrag für 2025 gestundet', CAST(N'2025-01-15T10:30:00.000' AS DateTime))
INSERT [dbo].[KundeNotiz] ([Nr], [AdrNr], [Notiz], [Angelegt]) VALUES (2, 3, N'Übungsleiterlizenz bis 31.12.2026', CAST(N'2024-06-01T00:00:00.000' AS DateTime))
INSERT [dbo].[KundeNotiz] ([Nr], [AdrNr], [Notiz], [Angelegt]) VALUES (5, 1, N'Rückruf wegen Lastschrift', CAST(N'2025-03-03T08:15:00.000' AS DateTime))
GO
SET IDENTITY_INSERT [dbo].[KundeNotiz] OFF
GO
/****** Object:  Index [IX_KundeNotiz_AdrNr]    Script Date: 14.12.2026 09:12:31 ******/
CREATE NONCLUSTERED INDEX [IX_KundeNotiz_AdrNr] ON [dbo].[KundeNotiz]
(
	[AdrNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, SORT_IN_TEMPDB = OFF, DROP_EXISTING = OFF, ONLINE = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
GO
ALTER TABLE [dbo].[KundeNotiz] ADD  CONSTRAINT [DF_KundeNotiz_Angelegt]  DEFAULT (getdate()) FOR [Angelegt]
GO
ALTER TABLE [dbo].[KundeNotiz]  WITH CHECK ADD  CONSTRAINT [FK_KundeNotiz_Adresse] FOREIGN KEY([AdrNr])
REFERENCES [dbo].[Adresse] ([AdrNr])
GO
ALTER TABLE [dbo].[KundeNotiz] CHECK CONSTRAINT [FK_KundeNotiz_Adresse]
GO
/****** Object:  Trigger [dbo].[trKundeNotiz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
CREATE TRIGGER [dbo].[trKundeNotiz] ON [dbo].[KundeNotiz]
AFTER UPDATE
AS
BEGIN
	SET NOCOUNT ON
	UPDATE n SET Angelegt = GETDATE() FROM dbo.KundeNotiz n INNER JOIN inserted i ON i.Nr = n.Nr
END
GO
ALTER TABLE [dbo].[KundeNotiz] ENABLE TRIGGER [trKundeNotiz]
GO
EXEC sys.sp_addextendedproperty @name=N'MS_Description', @value=N'Notizen der Geschäftsstelle zu einer Adresse' , @level0type=N'SCHEMA',@level0name=N'dbo', @level1type=N'TABLE',@level1name=N'KundeNotiz', @level2type=N'COLUMN',@level2name=N'Notiz'
GO
GRANT SELECT ON [dbo].[vKundeNotiz] TO [Buchhaltung] AS [dbo]
GO
DENY DELETE ON [dbo].[KundeNotiz] TO [Buchhaltung] AS [dbo]
GO
USE [master]
GO
ALTER DATABASE [Norvan001] SET  READ_WRITE 
GO
USE [master]
GO
/****** Object:  Database [Norvan002]    Script Date: 14.12.2026 09:12:31 ******/
CREATE DATABASE [Norvan002]
 CONTAINMENT = NONE
 ON  PRIMARY 
( NAME = N'Norvan002', FILENAME = N'C:\Program Files\Microsoft SQL Server\MSSQL15.NORVAN\MSSQL\DATA\Norvan002.mdf' , SIZE = 8192KB , MAXSIZE = UNLIMITED, FILEGROWTH = 65536KB )
 LOG ON 
( NAME = N'Norvan002_log', FILENAME = N'C:\Program Files\Microsoft SQL Server\MSSQL15.NORVAN\MSSQL\DATA\Norvan002_log.ldf' , SIZE = 8192KB , MAXSIZE = 2048GB , FILEGROWTH = 65536KB )
 WITH CATALOG_COLLATION = DATABASE_DEFAULT
GO
ALTER DATABASE [Norvan002] SET COMPATIBILITY_LEVEL = 110
GO
IF (1 = FULLTEXTSERVICEPROPERTY('IsFullTextInstalled'))
begin
EXEC [Norvan002].[dbo].[sp_fulltext_database] @action = 'enable'
end
GO
ALTER DATABASE [Norvan002] SET ANSI_NULL_DEFAULT OFF 
GO
ALTER DATABASE [Norvan002] SET ANSI_NULLS OFF 
GO
ALTER DATABASE [Norvan002] SET ANSI_PADDING OFF 
GO
ALTER DATABASE [Norvan002] SET ANSI_WARNINGS OFF 
GO
ALTER DATABASE [Norvan002] SET ARITHABORT OFF 
GO
ALTER DATABASE [Norvan002] SET AUTO_CLOSE OFF 
GO
ALTER DATABASE [Norvan002] SET AUTO_SHRINK OFF 
GO
ALTER DATABASE [Norvan002] SET AUTO_UPDATE_STATISTICS ON 
GO
ALTER DATABASE [Norvan002] SET CURSOR_CLOSE_ON_COMMIT OFF 
GO
ALTER DATABASE [Norvan002] SET CURSOR_DEFAULT  GLOBAL 
GO
ALTER DATABASE [Norvan002] SET CONCAT_NULL_YIELDS_NULL OFF 
GO
ALTER DATABASE [Norvan002] SET NUMERIC_ROUNDABORT OFF 
GO
ALTER DATABASE [Norvan002] SET QUOTED_IDENTIFIER OFF 
GO
ALTER DATABASE [Norvan002] SET RECURSIVE_TRIGGERS OFF 
GO
ALTER DATABASE [Norvan002] SET  DISABLE_BROKER 
GO
ALTER DATABASE [Norvan002] SET AUTO_UPDATE_STATISTICS_ASYNC OFF 
GO
ALTER DATABASE [Norvan002] SET DATE_CORRELATION_OPTIMIZATION OFF 
GO
ALTER DATABASE [Norvan002] SET TRUSTWORTHY OFF 
GO
ALTER DATABASE [Norvan002] SET ALLOW_SNAPSHOT_ISOLATION OFF 
GO
ALTER DATABASE [Norvan002] SET PARAMETERIZATION SIMPLE 
GO
ALTER DATABASE [Norvan002] SET READ_COMMITTED_SNAPSHOT OFF 
GO
ALTER DATABASE [Norvan002] SET HONOR_BROKER_PRIORITY OFF 
GO
ALTER DATABASE [Norvan002] SET RECOVERY FULL 
GO
ALTER DATABASE [Norvan002] SET  MULTI_USER 
GO
ALTER DATABASE [Norvan002] SET PAGE_VERIFY CHECKSUM  
GO
ALTER DATABASE [Norvan002] SET DB_CHAINING OFF 
GO
ALTER DATABASE [Norvan002] SET FILESTREAM( NON_TRANSACTED_ACCESS = OFF ) 
GO
ALTER DATABASE [Norvan002] SET TARGET_RECOVERY_TIME = 60 SECONDS 
GO
ALTER DATABASE [Norvan002] SET DELAYED_DURABILITY = DISABLED 
GO
ALTER DATABASE [Norvan002] SET ACCELERATED_DATABASE_RECOVERY = OFF  
GO
EXEC sys.sp_db_vardecimal_storage_format N'Norvan002', N'ON'
GO
ALTER DATABASE [Norvan002] SET QUERY_STORE = OFF
GO
USE [Norvan002]
GO
/****** Object:  User [norvan]    Script Date: 14.12.2026 09:12:31 ******/
CREATE USER [norvan] FOR LOGIN [norvan] WITH DEFAULT_SCHEMA=[dbo]
GO
/****** Object:  DatabaseRole [Buchhaltung]    Script Date: 14.12.2026 09:12:31 ******/
CREATE ROLE [Buchhaltung]
GO
ALTER ROLE [db_owner] ADD MEMBER [norvan]
GO
ALTER ROLE [Buchhaltung] ADD MEMBER [norvan]
GO
/****** Object:  Schema [Archiv]    Script Date: 14.12.2026 09:12:31 ******/
CREATE SCHEMA [Archiv]
GO
/****** Object:  Table [dbo].[AdrSArt]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[AdrSArt](
	[AdrNr] [int] NOT NULL,
	[SArt] [varchar](10) NOT NULL,
	[KZ] [varchar](30) NULL,
	[SPORTART] [varchar](60) NULL,
	[FACHVERBAN] [varchar](60) NULL,
	[VerbandNr] [varchar](10) NULL,
	[Eintritt] [datetime] NULL,
	[Austritt] [datetime] NULL,
 CONSTRAINT [PK_AdrSArt] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[SArt] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Adresse]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Adresse](
	[AdrNr] [int] NOT NULL,
	[MitglNr] [varchar](15) NULL,
	[Anrede] [varchar](40) NULL,
	[Anrede2] [varchar](40) NULL,
	[Titel] [varchar](30) NULL,
	[Vorname] [varchar](30) NULL,
	[Name] [varchar](40) NULL,
	[Firma1] [varchar](60) NULL,
	[Firma2] [varchar](60) NULL,
	[Firma3] [varchar](60) NULL,
	[Firma4] [varchar](60) NULL,
	[Strasse] [varchar](40) NULL,
	[LandISO] [varchar](2) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Vorwahl] [varchar](10) NULL,
	[Telefon1] [varchar](40) NULL,
	[Telefon2] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
	[Telefon5] [varchar](40) NULL,
	[Telefon6] [varchar](40) NULL,
	[Fax] [varchar](40) NULL,
	[Geburtsdatum] [datetime] NULL,
	[Betreung] [varchar](20) NULL,
	[Funktion] [varchar](80) NULL,
	[Eintritt] [datetime] NULL,
	[Austritt] [datetime] NULL,
	[Abteilung] [varchar](50) NULL,
	[Zahlungsart] [char](1) NULL,
	[Bankname] [varchar](60) NULL,
	[BLZ] [varchar](8) NULL,
	[KontoNr] [varchar](10) NULL,
	[IBAN] [varchar](34) NULL,
	[BIC] [varchar](11) NULL,
	[Bemerkung] [text] NULL,
 CONSTRAINT [PK_Adresse] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY] TEXTIMAGE_ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[AdresseZukunft]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[AdresseZukunft](
	[AdrNr] [int] NOT NULL,
	[GueltigAb] [datetime] NOT NULL,
	[Name] [varchar](40) NULL,
	[Vorname] [varchar](30) NULL,
	[Strasse] [varchar](40) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Telefon1] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
 CONSTRAINT [PK_AdresseZukunft] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[GueltigAb] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Doomy]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Doomy](
	[Dummy] [char](1) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[EINST]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[EINST](
	[Nr] [int] NOT NULL,
	[LIFERNR] [int] NULL,
	[ANGEBNR] [int] NULL,
	[RECHNR] [int] NULL,
	[MwStSatz] [decimal](5, 2) NULL,
	[Waehrung] [varchar](3) NULL,
	[Sicherungspfad] [varchar](240) NULL,
 CONSTRAINT [PK_EINST] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4](
	[BUCHJAHR] [smallint] NOT NULL,
	[InterneNr] [int] NOT NULL,
	[LfdNr] [int] NOT NULL,
	[SUCHTEXT] [varchar](20) NULL,
	[DIALOG_STAP] [char](1) NULL,
	[DATUM] [datetime] NULL,
	[BELEGNR] [int] NULL,
	[KONTO] [int] NULL,
	[GEGENKONTO] [int] NULL,
	[SOLL] [decimal](19, 8) NULL,
	[HABEN] [decimal](19, 8) NULL,
	[TEXT] [varchar](60) NULL,
	[KOST] [int] NULL,
 CONSTRAINT [PK_F5BEW4] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[InterneNr] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4SG]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4SG](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5BEW4SG] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4SGTMP]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4SGTMP](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
	[Benutzer] [varchar](20) NULL,
 CONSTRAINT [PK_F5BEW4SGTMP] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BEW4STMP]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BEW4STMP](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
	[Benutzer] [varchar](20) NULL,
 CONSTRAINT [PK_F5BEW4STMP] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BW4SGA]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BW4SGA](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5BW4SGA] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Bew4s]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Bew4s](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5Bew4s] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5BuText]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5BuText](
	[Nr] [int] NOT NULL,
	[Text] [varchar](60) NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
 CONSTRAINT [PK_F5BuText] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Bw4sa]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Bw4sa](
	[BUCHJAHR] [smallint] NOT NULL,
	[Stapel] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[BelegNr] [int] NULL,
	[Konto] [int] NULL,
	[GegenKonto] [int] NULL,
	[Soll] [decimal](19, 8) NULL,
	[Haben] [decimal](19, 8) NULL,
	[BuchngsText] [varchar](60) NULL,
	[KoSt] [int] NULL,
 CONSTRAINT [PK_F5Bw4sa] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Dat]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Dat](
	[STEUERSCHL] [smallint] NOT NULL,
	[MWSTKTO] [int] NULL,
	[VORST_KTO] [int] NULL,
	[BFG_BASIS] [smallint] NULL,
	[BFB_GGKTO] [smallint] NULL,
	[BEG] [varchar](5) NULL,
 CONSTRAINT [PK_F5DAT] PRIMARY KEY CLUSTERED 
(
	[STEUERSCHL] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5einst]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5einst](
	[BUCHJAHR] [smallint] NOT NULL,
	[MONAT] [smallint] NULL,
	[Kontenrahmen] [varchar](10) NULL,
 CONSTRAINT [PK_F5einst] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Kasses]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Kasses](
	[Konto] [int] NOT NULL,
	[Bezeichnung] [varchar](40) NULL,
	[KB] [char](1) NULL,
	[AktBelegNr] [int] NULL,
 CONSTRAINT [PK_F5Kasses] PRIMARY KEY CLUSTERED 
(
	[Konto] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5kennz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5kennz](
	[BILANZ_GUV] [varchar](6) NOT NULL,
	[KENNZAHLH] [varchar](4) NOT NULL,
	[BEZEICHG] [varchar](100) NULL,
 CONSTRAINT [PK_F5kennz] PRIMARY KEY CLUSTERED 
(
	[BILANZ_GUV] ASC,
	[KENNZAHLH] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Kont]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Kont](
	[BUCHJAHR] [smallint] NOT NULL,
	[KONTONR] [int] NOT NULL,
	[BEZEICHG] [varchar](40) NULL,
	[ABHABEN] [decimal](19, 8) NULL,
	[ABSOLL] [decimal](19, 8) NULL,
	[JAHRUMSH] [decimal](19, 8) NULL,
	[JAHRUMSS] [decimal](19, 8) NULL,
	[BILANZGUV] [varchar](8) NULL,
	[KENNZAHL] [varchar](10) NULL,
	[KTOART] [varchar](40) NULL,
	[START] [varchar](20) NULL,
	[STSCHL] [smallint] NULL,
	[KREDKONTO] [int] NULL,
	[DEBITKTO] [int] NULL,
	[MOUMSHJAN] [decimal](19, 8) NULL,
	[MOUMSSJAN] [decimal](19, 8) NULL,
	[MOUMSHFEB] [decimal](19, 8) NULL,
	[MOUMSSFEB] [decimal](19, 8) NULL,
	[MOUMSHMÄRZ] [decimal](19, 8) NULL,
	[MOUMSSMÄRZ] [decimal](19, 8) NULL,
	[MOUMSHAPRIL] [decimal](19, 8) NULL,
	[MOUMSSAPRIL] [decimal](19, 8) NULL,
	[MOUMSHMAI] [decimal](19, 8) NULL,
	[MOUMSSMAI] [decimal](19, 8) NULL,
	[MOUMSHJUNI] [decimal](19, 8) NULL,
	[MOUMSSJUNI] [decimal](19, 8) NULL,
	[MOUMSHJULI] [decimal](19, 8) NULL,
	[MOUMSSJULI] [decimal](19, 8) NULL,
	[MOUMSHAUG] [decimal](19, 8) NULL,
	[MOUMSSAUG] [decimal](19, 8) NULL,
	[MOUMSHSEP] [decimal](19, 8) NULL,
	[MOUMSSSEP] [decimal](19, 8) NULL,
	[MOUMSHOKT] [decimal](19, 8) NULL,
	[MOUMSSOKT] [decimal](19, 8) NULL,
	[MOUMSHNOV] [decimal](19, 8) NULL,
	[MOUMSSNOV] [decimal](19, 8) NULL,
	[MOUMSHDEZ] [decimal](19, 8) NULL,
	[MOUMSSDEZ] [decimal](19, 8) NULL,
	[VERDICHTEN] [varchar](6) NULL,
	[KENNZUSTV] [smallint] NULL,
	[SEITENZAHL] [smallint] NULL,
	[SPERRE] [varchar](6) NULL,
	[FÄLLIGKEIT1] [smallint] NULL,
	[SKONTO1_] [decimal](19, 8) NULL,
	[FÄLLIGKEIT2] [smallint] NULL,
	[SKONTO2_] [decimal](19, 8) NULL,
	[FÄLLIGKEIT3] [smallint] NULL,
	[HAUPTKONTO] [decimal](19, 8) NULL,
	[VORLABHAB] [decimal](19, 8) NULL,
	[VORLABSOLL] [decimal](19, 8) NULL,
	[SEITENANZLE] [decimal](19, 8) NULL,
	[VALUTA] [varchar](3) NULL,
	[PlanJahrSoll] [decimal](19, 8) NULL,
	[PlanJahrHaben] [decimal](19, 8) NULL,
	[PlanSollJan] [decimal](19, 8) NULL,
	[PlanHabenJan] [decimal](19, 8) NULL,
	[PlanSollFeb] [decimal](19, 8) NULL,
	[PlanHabenFeb] [decimal](19, 8) NULL,
	[PlanSollMaerz] [decimal](19, 8) NULL,
	[PlanHabenMaerz] [decimal](19, 8) NULL,
	[PlanSollApril] [decimal](19, 8) NULL,
	[PlanHabenApril] [decimal](19, 8) NULL,
	[PlanSollMai] [decimal](19, 8) NULL,
	[PlanHabenMai] [decimal](19, 8) NULL,
	[PlanSollJuni] [decimal](19, 8) NULL,
	[PlanHabenJuni] [decimal](19, 8) NULL,
	[PlanSollJuli] [decimal](19, 8) NULL,
	[PlanHabenJuli] [decimal](19, 8) NULL,
	[PlanSollAug] [decimal](19, 8) NULL,
	[PlanHabenAug] [decimal](19, 8) NULL,
	[PlanSollSep] [decimal](19, 8) NULL,
	[PlanHabenSep] [decimal](19, 8) NULL,
	[PlanSollOkt] [decimal](19, 8) NULL,
	[PlanHabenOkt] [decimal](19, 8) NULL,
	[PlanSollNov] [decimal](19, 8) NULL,
	[PlanHabenNov] [decimal](19, 8) NULL,
	[PlanSollDez] [decimal](19, 8) NULL,
	[PlanHabenDez] [decimal](19, 8) NULL,
	[STSCH_U] [varchar](1) NULL,
	[KONTO_WGEWI] [decimal](19, 8) NULL,
	[KONTO_WVERL] [decimal](19, 8) NULL,
	[KOST_J_N] [varchar](6) NULL,
	[KontoArt] [varchar](40) NULL,
	[Bank] [varchar](6) NULL,
	[Unterkonto] [varchar](1) NULL,
	[HauptKto] [int] NULL,
	[Bezeich2] [varchar](40) NULL,
	[KdLfNr] [varchar](30) NULL,
	[KennzGuV] [varchar](10) NULL,
	[KennzBilanz] [varchar](10) NULL,
	[KennzBWA] [varchar](10) NULL,
	[HHRest] [decimal](19, 8) NULL,
	[OPS] [varchar](1) NULL,
	[Spende] [char](10) NULL,
	[KennzEU] [char](10) NULL,
	[BenutzerErf] [varchar](20) NULL,
	[BenutzerAend] [varchar](20) NULL,
	[DatumErf] [datetime] NULL,
	[DatumAend] [datetime] NULL,
	[Kassenstand] [decimal](18, 8) NULL,
	[Anfangsbestand] [decimal](18, 8) NULL,
	[AktBelegNr] [decimal](18, 8) NULL,
	[KB] [char](1) NULL,
	[EINAUS] [char](1) NULL,
 CONSTRAINT [PK_F5Kont] PRIMARY KEY CLUSTERED 
(
	[BUCHJAHR] ASC,
	[KONTONR] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5Sicht]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5Sicht](
	[Benutzer] [varchar](20) NOT NULL,
	[Ansicht] [varchar](50) NOT NULL,
	[Spalten] [varchar](1000) NULL,
 CONSTRAINT [PK_F5Sicht] PRIMARY KEY CLUSTERED 
(
	[Benutzer] ASC,
	[Ansicht] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F5bew4Tmp]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F5bew4Tmp](
	[Benutzer] [varchar](20) NOT NULL,
	[BUCHJAHR] [smallint] NOT NULL,
	[InterneNr] [int] NOT NULL,
	[LfdNr] [int] NOT NULL,
	[DATUM] [datetime] NULL,
	[KONTO] [int] NULL,
	[GEGENKONTO] [int] NULL,
	[SOLL] [decimal](19, 8) NULL,
	[HABEN] [decimal](19, 8) NULL,
	[TEXT] [varchar](60) NULL,
 CONSTRAINT [PK_F5bew4Tmp] PRIMARY KEY CLUSTERED 
(
	[Benutzer] ASC,
	[BUCHJAHR] ASC,
	[InterneNr] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[F6KOST]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[F6KOST](
	[KoSt] [int] NOT NULL,
	[Bezeichnung] [varchar](60) NULL,
	[Verantwortlich] [varchar](60) NULL,
 CONSTRAINT [PK_F6KOST] PRIMARY KEY CLUSTERED 
(
	[KoSt] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[HyAdresse]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[HyAdresse](
	[AdrNr] [int] NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[Name] [varchar](40) NULL,
	[Vorname] [varchar](30) NULL,
	[Strasse] [varchar](40) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Vorwahl] [varchar](10) NULL,
	[Telefon1] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
 CONSTRAINT [PK_HyAdresse] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Inter]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Inter](
	[Kennung] [varchar](20) NOT NULL,
	[Bezeichnung] [varchar](60) NULL,
 CONSTRAINT [PK_Inter] PRIMARY KEY CLUSTERED 
(
	[Kennung] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Interes]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Interes](
	[AdrNr] [int] NOT NULL,
	[Kennung] [varchar](20) NOT NULL,
 CONSTRAINT [PK_Interes] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[Kennung] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Interes1]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Interes1](
	[AdrNr] [int] NOT NULL,
	[Kennung] [varchar](20) NOT NULL,
	[Bemerkung] [varchar](100) NULL,
 CONSTRAINT [PK_Interes1] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[Kennung] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Kontakt]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Kontakt](
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[Datum] [datetime] NULL,
	[Betreff] [varchar](100) NULL,
	[Benutzer] [varchar](20) NULL,
	[WordFile] [varchar](120) NULL,
 CONSTRAINT [PK_Kontakt] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[LogAdr]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[LogAdr](
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[Datum] [datetime] NULL,
	[Benutzer] [varchar](20) NULL,
	[Name] [varchar](40) NULL,
	[Telefon3] [varchar](80) NULL,
 CONSTRAINT [PK_LogAdr] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[LogAnd]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[LogAnd](
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[Benutzer] [varchar](20) NULL,
	[AdrNr] [int] NULL,
 CONSTRAINT [PK_LogAnd] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Mandstam]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Mandstam](
	[MandNr] [int] NOT NULL,
	[Name1] [varchar](60) NULL,
	[Name2] [varchar](60) NULL,
	[Strasse] [varchar](40) NULL,
	[PLZ] [varchar](15) NULL,
	[Ort] [varchar](40) NULL,
	[Telefon] [varchar](40) NULL,
	[Steuernummer] [varchar](20) NULL,
	[Bank1] [varchar](80) NULL,
	[Konto1] [varchar](15) NULL,
	[BLZ1] [varchar](10) NULL,
	[Fibukonto1] [int] NULL,
	[Bank2] [varchar](80) NULL,
	[Konto2] [varchar](15) NULL,
	[BLZ2] [varchar](10) NULL,
	[Fibukonto2] [int] NULL,
	[Bank3] [varchar](80) NULL,
	[Konto3] [varchar](15) NULL,
	[BLZ3] [varchar](10) NULL,
	[Fibukonto3] [int] NULL,
 CONSTRAINT [PK_Mandstam] PRIMARY KEY CLUSTERED 
(
	[MandNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgArtDat]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
CREATE TABLE [dbo].[MgArtDat](
	[Art] [smallint] NOT NULL,
	[Datum] [datetime] NOT NULL,
 CONSTRAINT [PK_MgArtDat] PRIMARY KEY CLUSTERED 
(
	[Art] ASC,
	[Datum] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
/****** Object:  Table [dbo].[Mgart]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Mgart](
	[Art] [smallint] NOT NULL,
	[Bezeichnung] [varchar](60) NULL,
	[Betrag] [decimal](19, 8) NULL,
	[Sollstellung] [varchar](20) NULL,
	[Konto] [int] NULL,
 CONSTRAINT [PK_Mgart] PRIMARY KEY CLUSTERED 
(
	[Art] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgLast]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[MgLast](
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[VertragNr] [varchar](10) NULL,
	[Jahr] [smallint] NULL,
	[Zeitraum] [smallint] NULL,
	[Art] [smallint] NULL,
	[Betrag] [decimal](19, 8) NULL,
	[Datum] [datetime] NULL,
 CONSTRAINT [PK_MgLast] PRIMARY KEY CLUSTERED 
(
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgSolln]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[MgSolln](
	[AdrNr] [int] NOT NULL,
	[VertragNr] [varchar](10) NOT NULL,
	[Jahr] [smallint] NOT NULL,
	[Monat] [smallint] NOT NULL,
	[Art] [smallint] NULL,
	[ArtName] [varchar](60) NULL,
	[Betrag] [decimal](19, 8) NULL,
	[Offen] [char](1) NULL,
	[RgNr] [int] NULL,
 CONSTRAINT [PK_MgSolln] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[VertragNr] ASC,
	[Jahr] ASC,
	[Monat] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[MgVert]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[MgVert](
	[AdrNr] [int] NOT NULL,
	[VertragNr] [varchar](10) NOT NULL,
	[Art] [smallint] NULL,
	[ArtName] [varchar](60) NULL,
	[Sollstellung] [varchar](20) NULL,
	[VertragBegin] [datetime] NULL,
	[VertragEnde] [datetime] NULL,
	[Betrag] [decimal](19, 8) NULL,
	[AbwAdrNr] [int] NULL,
 CONSTRAINT [PK_MgVert] PRIMARY KEY CLUSTERED 
(
	[AdrNr] ASC,
	[VertragNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[PASS]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[PASS](
	[BENUTZER] [varchar](20) NOT NULL,
	[Name] [varchar](40) NULL,
	[Passwort] [varchar](20) NULL,
	[Gruppe] [varchar](20) NULL,
 CONSTRAINT [PK_PASS] PRIMARY KEY CLUSTERED 
(
	[BENUTZER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[PASSDB]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[PASSDB](
	[Nr] [int] NOT NULL,
	[Datenbank] [varchar](50) NULL,
	[Programmversion] [varchar](20) NULL,
 CONSTRAINT [PK_PASSDB] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[RECHN]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[RECHN](
	[RechNummer] [int] NOT NULL,
	[FORM_ART] [varchar](20) NOT NULL,
	[Datum] [datetime] NULL,
	[KUNDE] [int] NULL,
	[Jahr] [smallint] NULL,
	[Zeitraum] [smallint] NULL,
	[Offen] [char](1) NULL,
	[Betreff] [varchar](100) NULL,
	[ArtikelNr_1] [varchar](10) NULL,
	[Anzahl_1] [decimal](19, 8) NULL,
	[Text1_1] [varchar](60) NULL,
	[Text2_1] [varchar](60) NULL,
	[Netto_1] [decimal](19, 8) NULL,
	[MwSt_1] [decimal](19, 8) NULL,
	[MwSt_Bet_1] [decimal](19, 8) NULL,
	[Brutto_1] [decimal](19, 8) NULL,
	[EK_Art_1] [decimal](19, 8) NULL,
	[Spanne_1] [decimal](19, 8) NULL,
	[Rabatt_1] [decimal](19, 8) NULL,
	[VK_Art_1] [decimal](19, 8) NULL,
	[VK_Preis_1] [decimal](19, 8) NULL,
	[Konto1] [int] NULL,
	[KoSt1] [varchar](10) NULL,
	[KoTr1] [int] NULL,
	[ArtikelNr_2] [varchar](10) NULL,
	[Anzahl_2] [decimal](19, 8) NULL,
	[Text1_2] [varchar](60) NULL,
	[Text2_2] [varchar](60) NULL,
	[Netto_2] [decimal](19, 8) NULL,
	[MwSt_2] [decimal](19, 8) NULL,
	[MwSt_Bet_2] [decimal](19, 8) NULL,
	[Brutto_2] [decimal](19, 8) NULL,
	[EK_Art_2] [decimal](19, 8) NULL,
	[Spanne_2] [decimal](19, 8) NULL,
	[Rabatt_2] [decimal](19, 8) NULL,
	[VK_Art_2] [decimal](19, 8) NULL,
	[VK_Preis_2] [decimal](19, 8) NULL,
	[Konto2] [int] NULL,
	[KoSt2] [varchar](10) NULL,
	[KoTr2] [int] NULL,
	[ArtikelNr_3] [varchar](10) NULL,
	[Anzahl_3] [decimal](19, 8) NULL,
	[Text1_3] [varchar](60) NULL,
	[Text2_3] [varchar](60) NULL,
	[Netto_3] [decimal](19, 8) NULL,
	[MwSt_3] [decimal](19, 8) NULL,
	[MwSt_Bet_3] [decimal](19, 8) NULL,
	[Brutto_3] [decimal](19, 8) NULL,
	[EK_Art_3] [decimal](19, 8) NULL,
	[Spanne_3] [decimal](19, 8) NULL,
	[Rabatt_3] [decimal](19, 8) NULL,
	[VK_Art_3] [decimal](19, 8) NULL,
	[VK_Preis_3] [decimal](19, 8) NULL,
	[Konto3] [int] NULL,
	[KoSt3] [varchar](10) NULL,
	[KoTr3] [int] NULL,
	[ArtikelNr_4] [varchar](10) NULL,
	[Anzahl_4] [decimal](19, 8) NULL,
	[Text1_4] [varchar](60) NULL,
	[Text2_4] [varchar](60) NULL,
	[Netto_4] [decimal](19, 8) NULL,
	[MwSt_4] [decimal](19, 8) NULL,
	[MwSt_Bet_4] [decimal](19, 8) NULL,
	[Brutto_4] [decimal](19, 8) NULL,
	[EK_Art_4] [decimal](19, 8) NULL,
	[Spanne_4] [decimal](19, 8) NULL,
	[Rabatt_4] [decimal](19, 8) NULL,
	[VK_Art_4] [decimal](19, 8) NULL,
	[VK_Preis_4] [decimal](19, 8) NULL,
	[Konto4] [int] NULL,
	[KoSt4] [varchar](10) NULL,
	[KoTr4] [int] NULL,
	[ArtikelNr_5] [varchar](10) NULL,
	[Anzahl_5] [decimal](19, 8) NULL,
	[Text1_5] [varchar](60) NULL,
	[Text2_5] [varchar](60) NULL,
	[Netto_5] [decimal](19, 8) NULL,
	[MwSt_5] [decimal](19, 8) NULL,
	[MwSt_Bet_5] [decimal](19, 8) NULL,
	[Brutto_5] [decimal](19, 8) NULL,
	[EK_Art_5] [decimal](19, 8) NULL,
	[Spanne_5] [decimal](19, 8) NULL,
	[Rabatt_5] [decimal](19, 8) NULL,
	[VK_Art_5] [decimal](19, 8) NULL,
	[VK_Preis_5] [decimal](19, 8) NULL,
	[Konto5] [int] NULL,
	[KoSt5] [varchar](10) NULL,
	[KoTr5] [int] NULL,
	[ArtikelNr_6] [varchar](10) NULL,
	[Anzahl_6] [decimal](19, 8) NULL,
	[Text1_6] [varchar](60) NULL,
	[Text2_6] [varchar](60) NULL,
	[Netto_6] [decimal](19, 8) NULL,
	[MwSt_6] [decimal](19, 8) NULL,
	[MwSt_Bet_6] [decimal](19, 8) NULL,
	[Brutto_6] [decimal](19, 8) NULL,
	[EK_Art_6] [decimal](19, 8) NULL,
	[Spanne_6] [decimal](19, 8) NULL,
	[Rabatt_6] [decimal](19, 8) NULL,
	[VK_Art_6] [decimal](19, 8) NULL,
	[VK_Preis_6] [decimal](19, 8) NULL,
	[Konto6] [int] NULL,
	[KoSt6] [varchar](10) NULL,
	[KoTr6] [int] NULL,
	[ArtikelNr_7] [varchar](10) NULL,
	[Anzahl_7] [decimal](19, 8) NULL,
	[Text1_7] [varchar](60) NULL,
	[Text2_7] [varchar](60) NULL,
	[Netto_7] [decimal](19, 8) NULL,
	[MwSt_7] [decimal](19, 8) NULL,
	[MwSt_Bet_7] [decimal](19, 8) NULL,
	[Brutto_7] [decimal](19, 8) NULL,
	[EK_Art_7] [decimal](19, 8) NULL,
	[Spanne_7] [decimal](19, 8) NULL,
	[Rabatt_7] [decimal](19, 8) NULL,
	[VK_Art_7] [decimal](19, 8) NULL,
	[VK_Preis_7] [decimal](19, 8) NULL,
	[Konto7] [int] NULL,
	[KoSt7] [varchar](10) NULL,
	[KoTr7] [int] NULL,
	[ArtikelNr_8] [varchar](10) NULL,
	[Anzahl_8] [decimal](19, 8) NULL,
	[Text1_8] [varchar](60) NULL,
	[Text2_8] [varchar](60) NULL,
	[Netto_8] [decimal](19, 8) NULL,
	[MwSt_8] [decimal](19, 8) NULL,
	[MwSt_Bet_8] [decimal](19, 8) NULL,
	[Brutto_8] [decimal](19, 8) NULL,
	[EK_Art_8] [decimal](19, 8) NULL,
	[Spanne_8] [decimal](19, 8) NULL,
	[Rabatt_8] [decimal](19, 8) NULL,
	[VK_Art_8] [decimal](19, 8) NULL,
	[VK_Preis_8] [decimal](19, 8) NULL,
	[Konto8] [int] NULL,
	[KoSt8] [varchar](10) NULL,
	[KoTr8] [int] NULL,
	[ArtikelNr_9] [varchar](10) NULL,
	[Anzahl_9] [decimal](19, 8) NULL,
	[Text1_9] [varchar](60) NULL,
	[Text2_9] [varchar](60) NULL,
	[Netto_9] [decimal](19, 8) NULL,
	[MwSt_9] [decimal](19, 8) NULL,
	[MwSt_Bet_9] [decimal](19, 8) NULL,
	[Brutto_9] [decimal](19, 8) NULL,
	[EK_Art_9] [decimal](19, 8) NULL,
	[Spanne_9] [decimal](19, 8) NULL,
	[Rabatt_9] [decimal](19, 8) NULL,
	[VK_Art_9] [decimal](19, 8) NULL,
	[VK_Preis_9] [decimal](19, 8) NULL,
	[Konto9] [int] NULL,
	[KoSt9] [varchar](10) NULL,
	[KoTr9] [int] NULL,
	[ArtikelNr_10] [varchar](10) NULL,
	[Anzahl_10] [decimal](19, 8) NULL,
	[Text1_10] [varchar](60) NULL,
	[Text2_10] [varchar](60) NULL,
	[Netto_10] [decimal](19, 8) NULL,
	[MwSt_10] [decimal](19, 8) NULL,
	[MwSt_Bet_10] [decimal](19, 8) NULL,
	[Brutto_10] [decimal](19, 8) NULL,
	[EK_Art_10] [decimal](19, 8) NULL,
	[Spanne_10] [decimal](19, 8) NULL,
	[Rabatt_10] [decimal](19, 8) NULL,
	[VK_Art_10] [decimal](19, 8) NULL,
	[VK_Preis_10] [decimal](19, 8) NULL,
	[Konto10] [int] NULL,
	[KoSt10] [varchar](10) NULL,
	[KoTr10] [int] NULL,
	[Gesamt_Netto] [decimal](19, 8) NULL,
	[Gesamt_Brutto] [decimal](19, 8) NULL,
 CONSTRAINT [PK_RECHN] PRIMARY KEY CLUSTERED 
(
	[FORM_ART] ASC,
	[RechNummer] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Sportarten]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Sportarten](
	[KZ] [varchar](30) NOT NULL,
	[NUMMER] [varchar](10) NOT NULL,
	[SPORTART] [varchar](60) NULL,
	[VerbandNr] [varchar](10) NULL,
 CONSTRAINT [PK_Sportarten] PRIMARY KEY CLUSTERED 
(
	[KZ] ASC,
	[NUMMER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[SportartenV]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[SportartenV](
	[NUMMER] [varchar](10) NOT NULL,
	[SPORTART] [varchar](60) NULL,
	[VerbandNr] [varchar](10) NULL,
	[KZ] [varchar](30) NULL,
 CONSTRAINT [PK_SportartenV] PRIMARY KEY CLUSTERED 
(
	[NUMMER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[W_Vorl]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[W_Vorl](
	[G_DATUM] [datetime] NOT NULL,
	[BENUTZER] [varchar](20) NOT NULL,
	[ADRNR] [int] NOT NULL,
	[ZEIT] [varchar](8) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[Datum] [datetime] NULL,
	[UhrZeit] [datetime] NULL,
	[Betreff] [varchar](100) NULL,
	[Erledigt] [char](1) NULL,
 CONSTRAINT [PK_W_vorl] PRIMARY KEY CLUSTERED 
(
	[G_DATUM] ASC,
	[BENUTZER] ASC,
	[ADRNR] ASC,
	[ZEIT] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[d_blz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[d_blz](
	[BLZ] [varchar](8) NOT NULL,
	[LfdNr] [int] NULL,
	[BANK] [varchar](27) NULL,
	[ORT] [varchar](35) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[d_orte]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[d_orte](
	[Nr] [int] NOT NULL,
	[PLZ] [varchar](10) NULL,
	[Ort] [varchar](40) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[d_str]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[d_str](
	[Nr] [int] NOT NULL,
	[PLZ] [varchar](10) NULL,
	[Ort] [varchar](40) NULL,
	[Strasse] [varchar](60) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[fachverbaende]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[fachverbaende](
	[KZ] [varchar](30) NOT NULL,
	[NUMMER] [varchar](10) NOT NULL,
	[FACHVERBAN] [varchar](60) NULL,
 CONSTRAINT [PK_fachverbaende] PRIMARY KEY CLUSTERED 
(
	[KZ] ASC,
	[NUMMER] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[tmpKSBja]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[tmpKSBja](
	[Benutzer] [varchar](20) NULL,
	[Fachverband] [varchar](10) NULL,
	[Skz2] [varchar](10) NULL,
	[AnzahlM] [int] NULL,
	[AnzahlW] [int] NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[tmpKSBjaList]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[tmpKSBjaList](
	[Benutzer] [varchar](20) NULL,
	[AdrNr] [int] NULL,
	[Fachverband] [varchar](10) NULL,
	[Skz2] [varchar](10) NULL
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[KundeNotiz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
CREATE TABLE [dbo].[KundeNotiz](
	[Nr] [int] IDENTITY(1,1) NOT NULL,
	[AdrNr] [int] NOT NULL,
	[Notiz] [nvarchar](200) NULL,
	[Angelegt] [datetime] NOT NULL,
 CONSTRAINT [PK_KundeNotiz] PRIMARY KEY CLUSTERED 
(
	[Nr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
/****** Object:  View [dbo].[vKundeNotiz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
IF NOT EXISTS (SELECT * FROM sys.views WHERE object_id = OBJECT_ID(N'[dbo].[vKundeNotiz]'))
EXEC dbo.sp_executesql @statement = N'CREATE VIEW [dbo].[vKundeNotiz]
AS
SELECT n.Nr, n.AdrNr, a.Name, n.Notiz, n.Angelegt
FROM dbo.KundeNotiz n INNER JOIN dbo.Adresse a ON a.AdrNr = n.AdrNr
' 
GO
INSERT [dbo].[Mandstam] ([MandNr], [Name1], [Name2], [Strasse], [PLZ], [Ort], [Telefon], [Steuernummer], [Bank1], [Konto1], [BLZ1], [Fibukonto1]) VALUES (2, N'Kanu-Club Wiesengrund e.V.', NULL, N'Bootshausweg 1', N'36999', N'Wiesengrund', N'06641 555300', N'018/250/77702', N'Sparkasse Birkenhain', N'20817', N'51352038', 1200)
INSERT [dbo].[EINST] ([Nr], [LIFERNR], [ANGEBNR], [RECHNR], [MwStSatz], [Waehrung], [Sicherungspfad]) VALUES (1, 1, 1, 1, CAST(19.00 AS Decimal(5, 2)), N'EUR', NULL)
INSERT [dbo].[PASSDB] ([Nr], [Datenbank], [Programmversion]) VALUES (1, N'Norvan002', N'19.2')
INSERT [dbo].[PASS] ([BENUTZER], [Name], [Passwort], [Gruppe]) VALUES (N'ADMIN', N'Vorstand', NULL, N'Admin')
INSERT [dbo].[PASS] ([BENUTZER], [Name], [Passwort], [Gruppe]) VALUES (N'BOOTSWART', N'Bootswart', NULL, N'Mitglieder')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Vorname], [Name], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Funktion], [Eintritt], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (1, N'K-01', N'Frau', N'Lena', N'Fährmann', N'Am Wehr 4', N'DE', N'36999', N'Wiesengrund', N'06641', N'555301', N'lena.faehrmann@example.org', CAST(N'1988-04-12T00:00:00.000' AS DateTime), N'Vorsitzende', CAST(N'2015-04-01T00:00:00.000' AS DateTime), N'L', N'Sparkasse Birkenhain', N'51352038', N'4450102', N'DE06513520380004450102', N'SPBHDE51XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Vorname], [Name], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Funktion], [Eintritt], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (2, N'K-02', N'Herr', N'Ole', N'Paddenberg', N'Flussgasse 11', N'DE', N'36999', N'Wiesengrund', N'06641', N'555302', NULL, CAST(N'1993-08-30T00:00:00.000' AS DateTime), N'Bootswart', CAST(N'2015-04-01T00:00:00.000' AS DateTime), N'L', N'Raiffeisenbank Wiesengrund', N'51390777', N'9088123', N'DE50513907770009088123', N'GENWDE51XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Vorname], [Name], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Funktion], [Eintritt], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (3, NULL, N'Herr', N'Emil', N'Strömer', N'Schilfweg 6', N'DE', N'36998', N'Erlenbach', NULL, N'06641 555303', NULL, CAST(N'2001-01-05T00:00:00.000' AS DateTime), NULL, CAST(N'2015-04-01T00:00:00.000' AS DateTime), N'L', N'Raiffeisenbank Wiesengrund', N'51390777', N'1200456', N'DE67513907770001200456', N'GENWDE51XXX')
INSERT [dbo].[Adresse] ([AdrNr], [MitglNr], [Anrede], [Vorname], [Name], [Strasse], [LandISO], [PLZ], [Ort], [Vorwahl], [Telefon1], [Telefon3], [Geburtsdatum], [Funktion], [Eintritt], [Zahlungsart], [Bankname], [BLZ], [KontoNr], [IBAN], [BIC]) VALUES (4, N'K-04', N'Frau', N'Johanna', N'Ufermann', N'Am Wehr 9', N'DE', N'36999', N'Wiesengrund', N'06641', N'555304', NULL, CAST(N'1976-02-21T00:00:00.000' AS DateTime), NULL, CAST(N'2015-04-01T00:00:00.000' AS DateTime), N'U', NULL, NULL, NULL, NULL, NULL)
INSERT [dbo].[Mgart] ([Art], [Bezeichnung], [Betrag], [Sollstellung], [Konto]) VALUES (1, N'Aktive', CAST(90.00000000 AS Decimal(19, 8)), N'jährlich', 4000)
INSERT [dbo].[Mgart] ([Art], [Bezeichnung], [Betrag], [Sollstellung], [Konto]) VALUES (2, N'Passive', CAST(30.00000000 AS Decimal(19, 8)), N'jährlich', 4000)
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [Betrag]) VALUES (1, N'1', 1, N'Aktive', N'jährlich', CAST(N'2015-04-01T00:00:00.000' AS DateTime), CAST(90.00000000 AS Decimal(19, 8)))
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [Betrag]) VALUES (2, N'1', 1, N'Aktive', N'jährlich', CAST(N'2015-04-01T00:00:00.000' AS DateTime), CAST(90.00000000 AS Decimal(19, 8)))
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [Betrag]) VALUES (3, N'1', 1, N'Aktive', N'jährlich', CAST(N'2021-04-01T00:00:00.000' AS DateTime), CAST(90.00000000 AS Decimal(19, 8)))
INSERT [dbo].[MgVert] ([AdrNr], [VertragNr], [Art], [ArtName], [Sollstellung], [VertragBegin], [Betrag]) VALUES (4, N'1', 2, N'Passive', N'jährlich', CAST(N'2015-04-01T00:00:00.000' AS DateTime), CAST(30.00000000 AS Decimal(19, 8)))
INSERT [dbo].[MgSolln] ([AdrNr], [VertragNr], [Jahr], [Monat], [Art], [ArtName], [Betrag], [Offen]) VALUES (1, N'1', 2024, 1, 1, N'Aktive', CAST(90.00000000 AS Decimal(19, 8)), N'N')
INSERT [dbo].[MgSolln] ([AdrNr], [VertragNr], [Jahr], [Monat], [Art], [ArtName], [Betrag], [Offen]) VALUES (4, N'1', 2024, 1, 2, N'Passive', CAST(30.00000000 AS Decimal(19, 8)), N'J')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (0, NULL, NULL, 0, 0, N'ohne')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (19, 3806, 1576, 0, 0, N'19%')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1190, 3806, 1576, 0, 0, N'alt')
INSERT [dbo].[F5Dat] ([STEUERSCHL], [MWSTKTO], [VORST_KTO], [BFG_BASIS], [BFB_GGKTO], [BEG]) VALUES (1070, 3801, 1571, 0, 0, N'7%')
INSERT [dbo].[F5einst] ([BUCHJAHR], [MONAT], [Kontenrahmen]) VALUES (2024, 1, N'SKR 49')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 1000, N'Kasse', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, N'K', N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 1200, N'Sparkasse Birkenhain', N'Sachkonto', NULL, N'ohne Steuer', N'Wahr', NULL, N'B', N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 3220, N'Spenden', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 4000, N'Mitgliedsbeiträge', N'Sachkonto', NULL, N'ohne Steuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[F5Kont] ([BUCHJAHR], [KONTONR], [BEZEICHG], [KTOART], [STSCHL], [START], [Bank], [Spende], [KB], [EINAUS]) VALUES (2024, 8400, N'Bootsverleih 19 %', N'Sachkonto', 1190, N'MehrwertSteuer', NULL, NULL, NULL, N'E')
INSERT [dbo].[F5Kasses] ([Konto], [Bezeichnung], [KB], [AktBelegNr]) VALUES (1000, N'Bootshauskasse', N'K', 12)
INSERT [dbo].[F6KOST] ([KoSt], [Bezeichnung], [Verantwortlich]) VALUES (10, N'Bootshaus', NULL)
INSERT [dbo].[F6KOST] ([KoSt], [Bezeichnung], [Verantwortlich]) VALUES (20, N'Wanderfahrten', NULL)
INSERT [dbo].[F5BuText] ([Nr], [Text], [Konto], [GegenKonto]) VALUES (1, N'BEITRAG', 1200, 4000)
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Sachsen', N'0012', N'Fußball', N'12')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Sachsen', N'0031', N'Leichtathletik', N'31')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Sachsen', N'0047', N'Turnen', N'47')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'LSB Hessen', N'0012', N'Fußball (alt)', N'12')
INSERT [dbo].[Sportarten] ([KZ], [NUMMER], [SPORTART], [VerbandNr]) VALUES (N'BLSV', N' 0098 ', N'Tischtennis', N'29 ')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Sachsen', N'12', N'Sächsischer Fußball-Verband')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Sachsen', N'31', N'Leichtathletik-Verband Sachsen')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Sachsen', N'47', N'Sächsischer Turnverband')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'LSB Hessen', N'12', N'Fußballverband Hessen (alt)')
INSERT [dbo].[fachverbaende] ([KZ], [NUMMER], [FACHVERBAN]) VALUES (N'BLSV', N'29', N' Tischtennisverband')
INSERT [dbo].[W_Vorl] ([G_DATUM], [BENUTZER], [ADRNR], [ZEIT], [LfdNr], [Datum], [UhrZeit], [Betreff], [Erledigt]) VALUES (CAST(N'2024-03-01T00:00:00.000' AS DateTime), N'ADMIN', 0, N'12:00:00', 1, CAST(N'2024-04-20T00:00:00.000' AS DateTime), CAST(N'1900-01-01T10:00:00.000' AS DateTime), N'Anpaddeln', N'N')
INSERT [dbo].[RECHN] ([RechNummer], [FORM_ART], [Datum], [KUNDE], [Jahr], [Zeitraum], [Offen], [Betreff], [ArtikelNr_1], [Anzahl_1], [Text1_1], [Text2_1], [Netto_1], [MwSt_1], [MwSt_Bet_1], [Brutto_1], [Konto1], [KoSt1], [Text1_2], [Text2_2], [Brutto_2], [Gesamt_Netto], [Gesamt_Brutto]) VALUES (1, N'Lieferschein', CAST(N'2024-04-02T00:00:00.000' AS DateTime), 2, 2024, 4, N'N', N'Ausgabe Leihboote', N'B01', CAST(2.00000000 AS Decimal(19, 8)), N'Leihboot Zweier-Kajak', NULL, CAST(0.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)), NULL, NULL, NULL, NULL, NULL, CAST(0.00000000 AS Decimal(19, 8)), CAST(0.00000000 AS Decimal(19, 8)))
INSERT [dbo].[d_orte] ([Nr], [PLZ], [Ort]) VALUES (1, N'36999', N'Wiesengrund')
INSERT [dbo].[d_str] ([Nr], [PLZ], [Ort], [Strasse]) VALUES (1, N'36999', N'Wiesengrund', N'Am Wehr')
GO
SET IDENTITY_INSERT [dbo].[KundeNotiz] ON 
GO
INSERT [dbo].[KundeNotiz] ([Nr], [AdrNr], [Notiz], [Angelegt]) VALUES (1, 1, N'Neue Bankverbindung angefragt', CAST(N'2025-02-20T14:00:00.000' AS DateTime))
GO
SET IDENTITY_INSERT [dbo].[KundeNotiz] OFF
GO
/****** Object:  Index [IX_KundeNotiz_AdrNr]    Script Date: 14.12.2026 09:12:31 ******/
CREATE NONCLUSTERED INDEX [IX_KundeNotiz_AdrNr] ON [dbo].[KundeNotiz]
(
	[AdrNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, SORT_IN_TEMPDB = OFF, DROP_EXISTING = OFF, ONLINE = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
GO
ALTER TABLE [dbo].[KundeNotiz] ADD  CONSTRAINT [DF_KundeNotiz_Angelegt]  DEFAULT (getdate()) FOR [Angelegt]
GO
ALTER TABLE [dbo].[KundeNotiz]  WITH CHECK ADD  CONSTRAINT [FK_KundeNotiz_Adresse] FOREIGN KEY([AdrNr])
REFERENCES [dbo].[Adresse] ([AdrNr])
GO
ALTER TABLE [dbo].[KundeNotiz] CHECK CONSTRAINT [FK_KundeNotiz_Adresse]
GO
/****** Object:  Trigger [dbo].[trKundeNotiz]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
CREATE TRIGGER [dbo].[trKundeNotiz] ON [dbo].[KundeNotiz]
AFTER UPDATE
AS
BEGIN
	SET NOCOUNT ON
	UPDATE n SET Angelegt = GETDATE() FROM dbo.KundeNotiz n INNER JOIN inserted i ON i.Nr = n.Nr
END
GO
ALTER TABLE [dbo].[KundeNotiz] ENABLE TRIGGER [trKundeNotiz]
GO
EXEC sys.sp_addextendedproperty @name=N'MS_Description', @value=N'Notizen der Geschäftsstelle zu einer Adresse' , @level0type=N'SCHEMA',@level0name=N'dbo', @level1type=N'TABLE',@level1name=N'KundeNotiz', @level2type=N'COLUMN',@level2name=N'Notiz'
GO
GRANT SELECT ON [dbo].[vKundeNotiz] TO [Buchhaltung] AS [dbo]
GO
DENY DELETE ON [dbo].[KundeNotiz] TO [Buchhaltung] AS [dbo]
GO
USE [master]
GO
ALTER DATABASE [Norvan002] SET  READ_WRITE 
GO
USE [master]
GO
/****** Object:  Database [NorvanTMP1]    Script Date: 14.12.2026 09:12:31 ******/
CREATE DATABASE [NorvanTMP1]
 CONTAINMENT = NONE
 ON  PRIMARY 
( NAME = N'NorvanTMP1', FILENAME = N'C:\Program Files\Microsoft SQL Server\MSSQL15.NORVAN\MSSQL\DATA\NorvanTMP1.mdf' , SIZE = 8192KB , MAXSIZE = UNLIMITED, FILEGROWTH = 65536KB )
 LOG ON 
( NAME = N'NorvanTMP1_log', FILENAME = N'C:\Program Files\Microsoft SQL Server\MSSQL15.NORVAN\MSSQL\DATA\NorvanTMP1_log.ldf' , SIZE = 8192KB , MAXSIZE = 2048GB , FILEGROWTH = 65536KB )
 WITH CATALOG_COLLATION = DATABASE_DEFAULT
GO
ALTER DATABASE [NorvanTMP1] SET COMPATIBILITY_LEVEL = 110
GO
IF (1 = FULLTEXTSERVICEPROPERTY('IsFullTextInstalled'))
begin
EXEC [NorvanTMP1].[dbo].[sp_fulltext_database] @action = 'enable'
end
GO
ALTER DATABASE [NorvanTMP1] SET ANSI_NULL_DEFAULT OFF 
GO
ALTER DATABASE [NorvanTMP1] SET ANSI_NULLS OFF 
GO
ALTER DATABASE [NorvanTMP1] SET ANSI_PADDING OFF 
GO
ALTER DATABASE [NorvanTMP1] SET ANSI_WARNINGS OFF 
GO
ALTER DATABASE [NorvanTMP1] SET ARITHABORT OFF 
GO
ALTER DATABASE [NorvanTMP1] SET AUTO_CLOSE OFF 
GO
ALTER DATABASE [NorvanTMP1] SET AUTO_SHRINK OFF 
GO
ALTER DATABASE [NorvanTMP1] SET AUTO_UPDATE_STATISTICS ON 
GO
ALTER DATABASE [NorvanTMP1] SET CURSOR_CLOSE_ON_COMMIT OFF 
GO
ALTER DATABASE [NorvanTMP1] SET CURSOR_DEFAULT  GLOBAL 
GO
ALTER DATABASE [NorvanTMP1] SET CONCAT_NULL_YIELDS_NULL OFF 
GO
ALTER DATABASE [NorvanTMP1] SET NUMERIC_ROUNDABORT OFF 
GO
ALTER DATABASE [NorvanTMP1] SET QUOTED_IDENTIFIER OFF 
GO
ALTER DATABASE [NorvanTMP1] SET RECURSIVE_TRIGGERS OFF 
GO
ALTER DATABASE [NorvanTMP1] SET  DISABLE_BROKER 
GO
ALTER DATABASE [NorvanTMP1] SET AUTO_UPDATE_STATISTICS_ASYNC OFF 
GO
ALTER DATABASE [NorvanTMP1] SET DATE_CORRELATION_OPTIMIZATION OFF 
GO
ALTER DATABASE [NorvanTMP1] SET TRUSTWORTHY OFF 
GO
ALTER DATABASE [NorvanTMP1] SET ALLOW_SNAPSHOT_ISOLATION OFF 
GO
ALTER DATABASE [NorvanTMP1] SET PARAMETERIZATION SIMPLE 
GO
ALTER DATABASE [NorvanTMP1] SET READ_COMMITTED_SNAPSHOT OFF 
GO
ALTER DATABASE [NorvanTMP1] SET HONOR_BROKER_PRIORITY OFF 
GO
ALTER DATABASE [NorvanTMP1] SET RECOVERY FULL 
GO
ALTER DATABASE [NorvanTMP1] SET  MULTI_USER 
GO
ALTER DATABASE [NorvanTMP1] SET PAGE_VERIFY CHECKSUM  
GO
ALTER DATABASE [NorvanTMP1] SET DB_CHAINING OFF 
GO
ALTER DATABASE [NorvanTMP1] SET FILESTREAM( NON_TRANSACTED_ACCESS = OFF ) 
GO
ALTER DATABASE [NorvanTMP1] SET TARGET_RECOVERY_TIME = 60 SECONDS 
GO
ALTER DATABASE [NorvanTMP1] SET DELAYED_DURABILITY = DISABLED 
GO
ALTER DATABASE [NorvanTMP1] SET ACCELERATED_DATABASE_RECOVERY = OFF  
GO
EXEC sys.sp_db_vardecimal_storage_format N'NorvanTMP1', N'ON'
GO
ALTER DATABASE [NorvanTMP1] SET QUERY_STORE = OFF
GO
USE [NorvanTMP1]
GO
/****** Object:  Table [dbo].[RgTmp]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[RgTmp](
	[Benutzer] [varchar](20) NOT NULL,
	[LfdNr] [int] NOT NULL,
	[AdrNr] [int] NULL,
	[RgNr] [int] NULL,
	[Tekst1] [varchar](60) NULL,
	[Betrag] [decimal](19, 8) NULL,
 CONSTRAINT [PK_RgTmp] PRIMARY KEY CLUSTERED 
(
	[Benutzer] ASC,
	[LfdNr] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Rechtmp]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Rechtmp](
	[Benutzer] [varchar](20) NOT NULL,
	[RechNummer] [int] NOT NULL,
	[KUNDE] [int] NULL,
	[Datum] [datetime] NULL,
	[Text1_1] [varchar](60) NULL,
	[Text2_1] [varchar](60) NULL,
	[Brutto_1] [decimal](19, 8) NULL,
 CONSTRAINT [PK_Rechtmp] PRIMARY KEY CLUSTERED 
(
	[Benutzer] ASC,
	[RechNummer] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
/****** Object:  Table [dbo].[Rechntmp]    Script Date: 14.12.2026 09:12:31 ******/
SET ANSI_NULLS ON
GO
SET QUOTED_IDENTIFIER ON
GO
SET ANSI_PADDING ON
GO
CREATE TABLE [dbo].[Rechntmp](
	[Benutzer] [varchar](20) NOT NULL,
	[RechNummer] [int] NOT NULL,
	[FORM_ART] [varchar](20) NULL,
	[KUNDE] [int] NULL,
	[Datum] [datetime] NULL,
	[Text1_1] [varchar](60) NULL,
	[Text2_1] [varchar](60) NULL,
	[Anzahl_1] [decimal](19, 8) NULL,
	[Brutto_1] [decimal](19, 8) NULL,
	[Text1_2] [varchar](60) NULL,
	[Text2_2] [varchar](60) NULL,
	[Anzahl_2] [decimal](19, 8) NULL,
	[Brutto_2] [decimal](19, 8) NULL,
	[Text1_3] [varchar](60) NULL,
	[Text2_3] [varchar](60) NULL,
	[Anzahl_3] [decimal](19, 8) NULL,
	[Brutto_3] [decimal](19, 8) NULL,
	[Text1_4] [varchar](60) NULL,
	[Text2_4] [varchar](60) NULL,
	[Anzahl_4] [decimal](19, 8) NULL,
	[Brutto_4] [decimal](19, 8) NULL,
	[Text1_5] [varchar](60) NULL,
	[Text2_5] [varchar](60) NULL,
	[Anzahl_5] [decimal](19, 8) NULL,
	[Brutto_5] [decimal](19, 8) NULL,
	[Text1_6] [varchar](60) NULL,
	[Text2_6] [varchar](60) NULL,
	[Anzahl_6] [decimal](19, 8) NULL,
	[Brutto_6] [decimal](19, 8) NULL,
	[Text1_7] [varchar](60) NULL,
	[Text2_7] [varchar](60) NULL,
	[Anzahl_7] [decimal](19, 8) NULL,
	[Brutto_7] [decimal](19, 8) NULL,
	[Text1_8] [varchar](60) NULL,
	[Text2_8] [varchar](60) NULL,
	[Anzahl_8] [decimal](19, 8) NULL,
	[Brutto_8] [decimal](19, 8) NULL,
	[Text1_9] [varchar](60) NULL,
	[Text2_9] [varchar](60) NULL,
	[Anzahl_9] [decimal](19, 8) NULL,
	[Brutto_9] [decimal](19, 8) NULL,
	[Text1_10] [varchar](60) NULL,
	[Text2_10] [varchar](60) NULL,
	[Anzahl_10] [decimal](19, 8) NULL,
	[Brutto_10] [decimal](19, 8) NULL,
 CONSTRAINT [PK_Rechntmp] PRIMARY KEY CLUSTERED 
(
	[Benutzer] ASC,
	[RechNummer] ASC
)WITH (PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, ALLOW_PAGE_LOCKS = ON) ON [PRIMARY]
) ON [PRIMARY]
GO
SET ANSI_PADDING OFF
GO
INSERT [dbo].[RgTmp] ([Benutzer], [LfdNr], [AdrNr], [RgNr], [Tekst1], [Betrag]) VALUES (N'KASSE', 1, 5, 2, N'Zahlungserinnerung Förderbeitrag 1. Quartal 2024', CAST(40.00000000 AS Decimal(19, 8)))
INSERT [dbo].[Rechtmp] ([Benutzer], [RechNummer], [KUNDE], [Datum], [Text1_1], [Text2_1], [Brutto_1]) VALUES (N'KASSE', 4, 10, CAST(N'2024-04-01T00:00:00.000' AS DateTime), N'Bandenwerbung Sportplatz', N'Saison 2025', CAST(595.00000000 AS Decimal(19, 8)))
INSERT [dbo].[Rechntmp] ([Benutzer], [RechNummer], [FORM_ART], [KUNDE], [Datum], [Text1_1], [Anzahl_1], [Brutto_1], [Text1_2], [Anzahl_2], [Brutto_2]) VALUES (N'KASSE', 4, N'Rechnung', 10, CAST(N'2024-04-01T00:00:00.000' AS DateTime), N'Bandenwerbung Sportplatz', CAST(1.00000000 AS Decimal(19, 8)), CAST(595.00000000 AS Decimal(19, 8)), N'Anzeige Festschrift', CAST(1.00000000 AS Decimal(19, 8)), CAST(119.00000000 AS Decimal(19, 8)))
GO
USE [master]
GO
ALTER DATABASE [NorvanTMP1] SET  READ_WRITE 
GO
