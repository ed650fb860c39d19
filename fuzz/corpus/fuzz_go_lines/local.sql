DECLARE @i int = 0
WHILE @i < 3 BEGIN SET @i = @i + 1 END
SELECT dbo.fDoppelt(@i), Name, CONVERT(varchar(10), Datum, 104) FROM dbo.Adr a LEFT JOIN dbo.Buch b ON b.AdrNr = a.Nr WHERE Betrag > 0 OR Name LIKE 'M%'
GO
UPDATE dbo.Adr SET Name = LEFT(Name + 'x', 3) WHERE Nr IN (SELECT AdrNr FROM dbo.Buch)
GO
ALTER TABLE dbo.Buch ADD Betrag money NULL
GO
BEGIN TRAN
DELETE FROM dbo.Buch
ROLLBACK
