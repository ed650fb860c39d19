Insert Into AnlageTabelle Select Name='Abfüllanlagen', Nutzungsdauer=10, Fundstelle='5.22'
Insert Into AnlageTabelle Select Name='Fahrzeuge', Nutzungsdauer=0, Fundstelle='4'
Insert Into AnlageTabelle Select Name='Straßenfahrzeuge', Nutzungsdauer=0, Fundstelle='4.2'
Insert Into AnlageTabelle Select Name='GwG bis 410,- €', Nutzungsdauer=1, Fundstelle=''