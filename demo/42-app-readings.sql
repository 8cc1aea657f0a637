-- Deviation rates of the app readings: 电表 for both commercial offices of
-- department D01, 水表 only for 晴廊中心 (晴廊广场 has none of it yet).
INSERT INTO 能耗差异率设置 (管理处ID, 管理处, 对应部门代号, 表具种类, 差异率, Updatedate, CzyDH) VALUES ('01', '晴廊中心', 'D01', '电表', 15.00, '2026-01-05 09:30:00', '1001');
INSERT INTO 能耗差异率设置 (管理处ID, 管理处, 对应部门代号, 表具种类, 差异率, Updatedate, CzyDH) VALUES ('02', '晴廊广场', 'D01', '电表', 20.00, '2026-01-05 09:31:00', '1001');
INSERT INTO 能耗差异率设置 (管理处ID, 管理处, 对应部门代号, 表具种类, 差异率, Updatedate, CzyDH) VALUES ('01', '晴廊中心', 'D01', '水表', 25.00, '2026-01-05 09:32:00', '1001');
