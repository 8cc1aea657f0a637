-- Collection assessment (收缴考核) of 商管一部: advertising space let with the
-- contracts HT2025-0001 (晴廊中心) and HT2025-0002 (晴廊广场), paid across 2025
-- and 2026 for earlier, current, later and next-year billing months. The old
-- item 41 ended with 2025 and its successor 42 bears the same name. One
-- payment came on 31 December 2025 at 15:00 (for January), one on the first
-- of February (for March); April's was paid in April itself.
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称, 终止日期) VALUES ('41', '广告位费', '日常收费', '6006', '广告位费', '2025-12-31 00:00:00');
INSERT INTO SetupSFXM (DH, XM, 收费类别, 对应科目, 显示名称) VALUES ('42', '广告位费', '日常收费', '6006', '广告位费');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0001', '41', '202511', '202511', 800.00, '2026-01-08 10:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0001', '41', '202512', '202512', 800.00, '2025-12-01 09:30:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0001', '42', '202601', '202601', 1000.00, '2025-12-31 15:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0001', '42', '202603', '202603', 1000.00, '2026-02-01 09:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0001', '42', '202604', '202604', 1000.00, '2026-04-10 14:20:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0001', '42', '202606', '202606', 1000.00, '2026-03-15 11:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0001', '42', '202701', '202701', 1200.00, '2026-12-10 16:45:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0002', '41', '202510', '202510', 300.00, '2026-01-20 10:15:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0002', '42', '202512', '202512', 500.00, '2026-01-05 09:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0002', '42', '202608', '202608', 500.00, '2025-11-11 10:00:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0002', '42', '202609', '202609', 500.00, '2026-08-31 17:30:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0002', '42', '202612', '202612', 500.00, '2026-10-05 09:40:00', '转账');
INSERT INTO WYZJ (合同编号, ZJ_LX, ZJ_NY, ZJ_CNY, ZJ_JE, ZJ_SKRQ, 收款方式) VALUES ('HT2025-0002', '42', '202702', '202702', 500.00, '2026-11-20 15:10:00', '转账');
