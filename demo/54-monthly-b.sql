-- Opening balances of owner accounts for the comprehensive monthly report B
-- (report month June 2026): items brought over from the old books for
-- YZ0001's accounts of A1-101 and A1-102, with receipts dated before the
-- report year (lowering the opening balance), in the year before June, in
-- June and after June; one item fully paid before the year.
INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '101' AND 业主表.业主编号 = 'YZ0001'), 3600.00, '02', NULL);
INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES ((SELECT MAX(QC_ID) FROM WYZQ), 600.00, '2025-12-15 00:00:00');
INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES ((SELECT MAX(QC_ID) FROM WYZQ), 500.00, '2026-03-10 00:00:00');
INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES ((SELECT MAX(QC_ID) FROM WYZQ), 800.00, '2026-06-08 00:00:00');
INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES ((SELECT MAX(QC_ID) FROM WYZQ), 300.00, '2026-07-20 00:00:00');
INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '101' AND 业主表.业主编号 = 'YZ0001'), 1200.00, '03', NULL);
INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES ((SELECT MAX(QC_ID) FROM WYZQ), 1200.00, '2025-08-01 00:00:00');
INSERT INTO WYZQ (ZH_ID, QC_yszj, QC_lx, FWXZ_dh) VALUES ((SELECT 业主表.ZH_ID FROM 业主表 INNER JOIN 室表 ON 业主表.S_ID = 室表.S_ID INNER JOIN 楼表 ON 室表.L_ID = 楼表.L_ID WHERE 楼表.楼编号 = 'A1' AND 室表.室 = '102' AND 业主表.业主编号 = 'YZ0001'), 2450.50, '02', NULL);
INSERT INTO WYSZ (QC_ID, SZ_je, SZ_szrq) VALUES ((SELECT MAX(QC_ID) FROM WYZQ), 450.50, '2026-06-20 00:00:00');
