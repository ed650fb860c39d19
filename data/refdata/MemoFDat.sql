CREATE FUNCTION [dbo].[fFalligkeitDatum] (@Year INT)
RETURNS TABLE
AS
RETURN
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(1 AS INT) AS Zeitraum,
       DATEADD(yy, @Year - 1900, DATEADD(mm, MONTH(FalligkeitDatum1) - 1, DATEADD(dd, DAY(FalligkeitDatum1) - 1, 0))) AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'jährlich' AND FalligkeitDatum1 IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(1 AS INT) AS Zeitraum,
       DATEADD(yy, @Year - 1900, DATEADD(mm, MONTH(FalligkeitDatum1) - 1, DATEADD(dd, DAY(FalligkeitDatum1) - 1, 0))) AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'halbjährl.' AND FalligkeitDatum1 IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(7 AS INT) AS Zeitraum,
       DATEADD(yy, @Year - 1900, DATEADD(mm, MONTH(FalligkeitDatum2) - 1, DATEADD(dd, DAY(FalligkeitDatum2) - 1, 0))) AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'halbjährl.' AND FalligkeitDatum2 IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(1 AS INT) AS Zeitraum,
       DATEADD(yy, @Year - 1900, DATEADD(mm, MONTH(FalligkeitDatum1) - 1, DATEADD(dd, DAY(FalligkeitDatum1) - 1, 0))) AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'quartal' AND FalligkeitDatum1 IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(2 AS INT) AS Zeitraum,
       DATEADD(yy, @Year - 1900, DATEADD(mm, MONTH(FalligkeitDatum2) - 1, DATEADD(dd, DAY(FalligkeitDatum2) - 1, 0))) AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'quartal' AND FalligkeitDatum2 IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(3 AS INT) AS Zeitraum,
       DATEADD(yy, @Year - 1900, DATEADD(mm, MONTH(FalligkeitDatum3) - 1, DATEADD(dd, DAY(FalligkeitDatum3) - 1, 0))) AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'quartal' AND FalligkeitDatum3 IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(4 AS INT) AS Zeitraum,
       DATEADD(yy, @Year - 1900, DATEADD(mm, MONTH(FalligkeitDatum4) - 1, DATEADD(dd, DAY(FalligkeitDatum4) - 1, 0))) AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'quartal' AND FalligkeitDatum4 IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(1 AS INT) AS Zeitraum,
       DATEADD(yy, @Year - 1900, DATEADD(mm, 0, DATEADD(dd, 31 - 1, 0))) AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(2 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 29
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 1, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 0, DATEADD(dd, 28 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(3 AS INT) AS Zeitraum,
       DATEADD(yy, @Year - 1900, DATEADD(mm, 2, DATEADD(dd, FalligkeitTag - 1, 0))) AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(4 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 31
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 3, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 2, DATEADD(dd, 30 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(5 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 29
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 4, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 3, DATEADD(dd, 31 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(6 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 29
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 5, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 4, DATEADD(dd, 30 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(7 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 29
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 6, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 5, DATEADD(dd, 31 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(8 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 29
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 7, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 6, DATEADD(dd, 31 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(9 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 29
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 8, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 7, DATEADD(dd, 30 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(10 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 29
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 9, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 8, DATEADD(dd, 31 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(11 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 29
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 10, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 9, DATEADD(dd, 30 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL
UNION ALL
SELECT AdrNr, VertragNr, Art, Sollstellung, VertragBegin, VertragEnde,
       CAST(12 AS INT) AS Zeitraum,
       CASE WHEN IsNull(FalligkeitTag, 1) < 29
            THEN DATEADD(yy, @Year - 1900, DATEADD(mm, 11, DATEADD(dd, FalligkeitTag - 1, 0)))
            ELSE DATEADD(yy, @Year - 1900, DATEADD(mm, 10, DATEADD(dd, 31 - 1, 0)))
       END AS FalligkeitDatum
  FROM MgVert
 WHERE Sollstellung = 'monatlich' AND FalligkeitTag IS NOT NULL