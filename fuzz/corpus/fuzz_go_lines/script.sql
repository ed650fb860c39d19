CREATE TABLE a (x int)
GO
  go  
INSERT a VALUES (1)GO
SELECT 'GO'
	Go	
