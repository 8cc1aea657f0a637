-- The middle platform's project dictionary for office 02 (晴廊广场), whose
-- pushes go to the stand-in platform of scripts/fake-platform: one platform
-- project, one platform building per building of the office.
INSERT INTO 澜栖中台接口字典 (gyd_dh, l_id, 项目名称, 项目编号, zt_lyid) SELECT '02', L_ID, '晴廊广场', 'P-QLGC', 'LY-' || 楼编号 FROM 楼表 WHERE 管理处 = '02';
-- The platform's codes of the office's lessees (kept outside the program).
UPDATE 客户信息 SET companyCode = 'ZT-' || 客户编号 WHERE 客户编号 IN (SELECT 客户编号 FROM 合同信息 WHERE 区域代号 = '02');
