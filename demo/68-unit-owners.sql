-- A unit held by an owner names that owner, as the unit editor saves it: the
-- owner of the unit's first current holding.
UPDATE 室表 SET 业主编号 = (SELECT p.业主编号 FROM 业主产业 p INNER JOIN 业主信息 o ON o.业主编号 = p.业主编号 WHERE p.S_ID = 室表.S_ID AND (p.中止日期 IS NULL OR p.中止日期 > '{today}') ORDER BY p.ID LIMIT 1) WHERE EXISTS (SELECT 1 FROM 业主产业 p INNER JOIN 业主信息 o ON o.业主编号 = p.业主编号 WHERE p.S_ID = 室表.S_ID AND (p.中止日期 IS NULL OR p.中止日期 > '{today}'));
