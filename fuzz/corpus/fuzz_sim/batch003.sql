-- One-row helper table of the product's forms; deliberately without a key.
CREATE TABLE dbo.Doomy (
    Dummy char(1) NULL
)