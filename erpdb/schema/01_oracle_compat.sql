-- Functions of the ERP's server that MariaDB lacks, in the schema KELMO, where unqualified calls
-- of the connection's default database resolve. TO_CHAR, NVL, DECODE, SYSDATE, LPAD exist natively.
DELIMITER /

-- TRUNC of a date: the day at midnight.
CREATE OR REPLACE FUNCTION kelmo.trunc(d DATETIME) RETURN DATETIME DETERMINISTIC
AS
BEGIN
    RETURN CAST(CAST(d AS DATE) AS DATETIME);
END;
/

-- TO_DATE('text', 'format') for the Oracle format elements the ERP writes: YYYY, YY, MM, MON,
-- DD, HH24, HH/HH12, MI, SS, AM/PM. A text that does not match the format raises, as Oracle does.
CREATE OR REPLACE FUNCTION kelmo.to_date(txt VARCHAR2, fmt VARCHAR2) RETURN DATETIME DETERMINISTIC
AS
    f VARCHAR2(200);
    r DATETIME;
BEGIN
    IF txt IS NULL THEN
        RETURN NULL;
    END IF;
    f := UPPER(fmt);
    f := REPLACE(f, 'YYYY', '%Y');
    f := REPLACE(f, 'YY', '%y');
    f := REPLACE(f, 'HH24', '%H');
    f := REPLACE(f, 'HH12', '%h');
    f := REPLACE(f, 'HH', '%h');
    f := REPLACE(f, 'MI', '%i');
    f := REPLACE(f, 'SS', '%s');
    f := REPLACE(f, 'MON', '%b');
    f := REPLACE(f, 'MM', '%m');
    f := REPLACE(f, 'DD', '%d');
    f := REPLACE(f, 'AM', '%p');
    f := REPLACE(f, 'PM', '%p');
    r := STR_TO_DATE(TRIM(txt), f);
    IF r IS NULL THEN
        SIGNAL SQLSTATE '22008' SET MESSAGE_TEXT = 'ORA-01861: literal does not match format string';
    END IF;
    RETURN r;
END;
/

DELIMITER ;
