-- Units of the demo buildings (office 01: A1-A3, A4 has ended; office 02: B1-B4),
-- each with its letting status, and a few with equipment and details.
-- Units start on 2023-01-01; a status change ends the old period on the day the new one starts.

-- A1
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '101', '1', 85.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '102', '1', 120, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '103', '1', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '104', '1', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '201', '2', 150.3, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '202', '2', 72, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '203', '2', 110.5, '2023-01-01 00:00:00', '2025-03-01 00:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '204', '2', 56.8, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '301', '3', 85.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '302', '3', 120, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '303', '3', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '304', '3', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '2024-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2024-01-01 00:00:00', '自用');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '103' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '104' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '自用');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '202' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '203' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '204' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '保留用房');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '301' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '302' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '303' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '业主自用');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '304' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');

-- A2
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '101', '1', 150.3, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '102', '1', 72, '2023-01-01 00:00:00', '2025-01-15 00:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '103', '1', 110.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '104', '1', 56.8, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '105', '1', 85.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '201', '2', 120, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '202', '2', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '203', '2', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '204', '2', 150.3, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '205', '2', 72, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '103' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '104' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '105' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '202' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '203' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '204' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '205' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '不可出租');

-- A3
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3'), '101', '1', 110.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3'), '102', '1', 56.8, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3'), '103', '1', 85.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3'), '201', '2', 120, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3'), '202', '2', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3'), '203', '2', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '103' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '自用');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '202' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '203' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');

-- B1
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1'), '101', '1', 150.3, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1'), '102', '1', 72, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1'), '103', '1', 110.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1'), '201', '2', 56.8, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1'), '202', '2', 85.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1'), '203', '2', 120, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1'), '301', '3', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1'), '302', '3', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1'), '303', '3', 150.3, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 终止日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '2024-07-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2024-07-01 00:00:00', '保留用房');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '103' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '202' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '203' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '保留用房');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '301' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '302' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '303' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');

-- B2
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2'), '101', '1', 72, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2'), '102', '1', 110.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2'), '103', '1', 56.8, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2'), '104', '1', 85.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2'), '201', '2', 120, '2023-01-01 00:00:00', '2025-02-10 00:00:00');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2'), '202', '2', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2'), '203', '2', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2'), '204', '2', 150.3, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '103' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '104' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '业主自用');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '202' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '203' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '204' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');

-- B3
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3'), '101', '1', 72, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3'), '102', '1', 110.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3'), '103', '1', 56.8, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3'), '201', '2', 85.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3'), '202', '2', 120, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3'), '203', '2', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '103' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '202' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '203' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B3') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '不可出租');

-- B4
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '101', '1', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '102', '1', 150.3, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '103', '1', 72, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '104', '1', 110.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '105', '1', 56.8, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '201', '2', 85.5, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '202', '2', 120, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '203', '2', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '204', '2', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4'), '205', '2', 150.3, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '103' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '104' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '105' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '自用');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '202' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '203' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '204' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '205' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B4') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');

-- Equipment
INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 规格, 型号, 数量, 备注) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), 'KT-01', '空调', '5匹', 'KFR-120', 2, '吸顶式');
INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 规格, 型号, 数量, 备注) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), 'ZM-01', '照明灯', 'LED 600x600', 'PL-36', 12, NULL);
INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 规格, 型号, 数量, 备注) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), 'KT-02', '空调', '3匹', 'KFR-72', 1, NULL);
INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 规格, 型号, 数量, 备注) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), 'XF-01', '烟感探测器', NULL, 'JTY-GD', 4, '消防验收');
INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 规格, 型号, 数量, 备注) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), 'KT-11', '空调', '2匹', 'KFR-50', 2, NULL);
INSERT INTO 单元设施设备 (单元ID, 编号, 名称, 规格, 型号, 数量, 备注) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '102' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B2') AND 结束日期 IS NULL), 'RS-01', '热水器', '60L', 'EC6002', 1, '卫生间');

-- Details, named as in the data folder's SXX.INI template
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '朝向', '南');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '层高', '3.6米');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '承重', '300公斤/平方米');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '网络', '光纤');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '朝向', '东南');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '201' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '层高', '3.3米');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '朝向', '北');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '网络', '光纤');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '朝向', '南');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '层高', '4.2米');
INSERT INTO 室详细 (S_ID, 名称, 大小) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '101' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'B1') AND 结束日期 IS NULL), '承重', '500公斤/平方米');
-- More units of A座 and B座, so that each unit is let under one contract at
-- a time.
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '305', '3', 85, '2023-01-01 00:00:00', NULL);
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '302', '3', 60, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '305' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '302' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '105', '1', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '105' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '303', '3', 98.75, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '303' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1'), '205', '2', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '205' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A1') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
INSERT INTO 室表 (L_ID, 室, 层次, 建筑面积, 开始日期, 装修日期) VALUES ((SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2'), '301', '3', 64.25, '2023-01-01 00:00:00', NULL);
INSERT INTO 单元出租状态 (单元ID, 设置日期, 状态) VALUES ((SELECT S_ID FROM 室表 WHERE 室 = '301' AND L_ID = (SELECT L_ID FROM 楼表 WHERE 楼编号 = 'A2') AND 结束日期 IS NULL), '2023-01-01 00:00:00', '可出租');
