-- Specialist associations per regional sports federation.
CREATE TABLE dbo.fachverbaende (
    KZ         varchar(30) NOT NULL,
    NUMMER     varchar(10) NOT NULL,
    FACHVERBAN varchar(60) NULL,
    CONSTRAINT PK_fachverbaende PRIMARY KEY (KZ, NUMMER)
)