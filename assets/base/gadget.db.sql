-- The model database (archive entry base/gadget.db): processor names for CPUID
-- brand strings, machine names for firmware model identifiers, and the device
-- tables the result documents look up. Every row is our own, from public facts
-- (brand strings, core counts, marketing names). Frequencies are in MHz.
CREATE TABLE processors (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  family TEXT NOT NULL,
  cores INTEGER NOT NULL,
  threads INTEGER NOT NULL,
  frequency INTEGER NOT NULL,
  codename TEXT NOT NULL,
  package TEXT NOT NULL
);
CREATE TABLE processor_identifiers (
  processor_id INTEGER NOT NULL REFERENCES processors(id),
  cpu_brand TEXT NOT NULL
);
CREATE INDEX processor_identifiers_brand ON processor_identifiers(cpu_brand);
CREATE TABLE macs (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  family TEXT NOT NULL,
  model TEXT NOT NULL,
  processor_id INTEGER NOT NULL REFERENCES processors(id)
);
CREATE TABLE ios_devices (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  family TEXT NOT NULL,
  processor_name TEXT NOT NULL,
  processor_frequency INTEGER NOT NULL
);
CREATE TABLE ios_device_identifiers (
  ios_device_id INTEGER NOT NULL REFERENCES ios_devices(id),
  model TEXT NOT NULL
);
CREATE TABLE android_devices (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  description TEXT NOT NULL,
  family TEXT NOT NULL,
  processor_id INTEGER NOT NULL REFERENCES processors(id),
  processor_frequency INTEGER NOT NULL
);
CREATE TABLE android_device_identifiers (
  android_device_id INTEGER NOT NULL REFERENCES android_devices(id),
  model TEXT NOT NULL,
  motherboard TEXT NOT NULL
);

INSERT INTO processors VALUES
  (1, 'AMD EPYC (virtual)', 'AMD EPYC processor as presented by a virtual machine', 'AMD EPYC (virtual)', 0, 0, 0, 'Unknown', 'Virtual'),
  (26, 'AMD EPYC (Zen 5, virtual)', 'AMD EPYC (Zen 5) processor as presented by a virtual machine', 'AMD EPYC (virtual)', 0, 0, 0, 'Turin', 'Virtual'),
  (2, 'Intel Core i7-8700K', 'Intel Core i7-8700K @ 3.70 GHz', 'Intel Core i7 (Coffee Lake)', 6, 12, 3700, 'Coffee Lake', 'LGA 1151'),
  (3, 'Intel Core i9-9900K', 'Intel Core i9-9900K @ 3.60 GHz', 'Intel Core i9 (Coffee Lake)', 8, 16, 3600, 'Coffee Lake', 'LGA 1151'),
  (4, 'Intel Core i5-8250U', 'Intel Core i5-8250U @ 1.60 GHz', 'Intel Core i5 (Kaby Lake R)', 4, 8, 1600, 'Kaby Lake R', 'BGA 1356'),
  (5, 'Intel Core i7-8750H', 'Intel Core i7-8750H @ 2.20 GHz', 'Intel Core i7 (Coffee Lake)', 6, 12, 2200, 'Coffee Lake', 'BGA 1440'),
  (6, 'Intel Core i9-8950HK', 'Intel Core i9-8950HK @ 2.90 GHz', 'Intel Core i9 (Coffee Lake)', 6, 12, 2900, 'Coffee Lake', 'BGA 1440'),
  (7, 'Intel Core i5-1135G7', 'Intel Core i5-1135G7 @ 2.40 GHz', 'Intel Core i5 (Tiger Lake)', 4, 8, 2400, 'Tiger Lake', 'BGA 1449'),
  (8, 'Intel Core i7-1165G7', 'Intel Core i7-1165G7 @ 2.80 GHz', 'Intel Core i7 (Tiger Lake)', 4, 8, 2800, 'Tiger Lake', 'BGA 1449'),
  (9, 'Intel Core i5-12600K', 'Intel Core i5-12600K', 'Intel Core i5 (Alder Lake)', 10, 16, 3700, 'Alder Lake', 'LGA 1700'),
  (10, 'Intel Core i7-12700K', 'Intel Core i7-12700K', 'Intel Core i7 (Alder Lake)', 12, 20, 3600, 'Alder Lake', 'LGA 1700'),
  (11, 'Intel Core i9-13900K', 'Intel Core i9-13900K', 'Intel Core i9 (Raptor Lake)', 24, 32, 3000, 'Raptor Lake', 'LGA 1700'),
  (12, 'Intel Xeon W-2140B', 'Intel Xeon W-2140B @ 3.20 GHz', 'Intel Xeon W (Skylake)', 8, 16, 3200, 'Skylake-W', 'FCLGA 2066'),
  (13, 'Intel Xeon Gold 6248', 'Intel Xeon Gold 6248 @ 2.50 GHz', 'Intel Xeon Gold (Cascade Lake)', 20, 40, 2500, 'Cascade Lake', 'LGA 3647'),
  (14, 'Intel Core i7-7700HQ', 'Intel Core i7-7700HQ @ 2.80 GHz', 'Intel Core i7 (Kaby Lake)', 4, 8, 2800, 'Kaby Lake', 'BGA 1440'),
  (15, 'Intel Core i5-7360U', 'Intel Core i5-7360U @ 2.30 GHz', 'Intel Core i5 (Kaby Lake)', 2, 4, 2300, 'Kaby Lake', 'BGA 1356'),
  (16, 'AMD Ryzen 5 3600', 'AMD Ryzen 5 3600', 'AMD Ryzen 5 (Zen 2)', 6, 12, 3600, 'Matisse', 'AM4'),
  (17, 'AMD Ryzen 7 3700X', 'AMD Ryzen 7 3700X', 'AMD Ryzen 7 (Zen 2)', 8, 16, 3600, 'Matisse', 'AM4'),
  (18, 'AMD Ryzen 5 5600X', 'AMD Ryzen 5 5600X', 'AMD Ryzen 5 (Zen 3)', 6, 12, 3700, 'Vermeer', 'AM4'),
  (19, 'AMD Ryzen 7 5800X', 'AMD Ryzen 7 5800X', 'AMD Ryzen 7 (Zen 3)', 8, 16, 3800, 'Vermeer', 'AM4'),
  (20, 'AMD Ryzen 9 5950X', 'AMD Ryzen 9 5950X', 'AMD Ryzen 9 (Zen 3)', 16, 32, 3400, 'Vermeer', 'AM4'),
  (21, 'AMD Ryzen 7 7700X', 'AMD Ryzen 7 7700X', 'AMD Ryzen 7 (Zen 4)', 8, 16, 4500, 'Raphael', 'AM5'),
  (22, 'AMD Ryzen 9 7950X', 'AMD Ryzen 9 7950X', 'AMD Ryzen 9 (Zen 4)', 16, 32, 4500, 'Raphael', 'AM5'),
  (23, 'AMD Ryzen 7 PRO 5850U', 'AMD Ryzen 7 PRO 5850U', 'AMD Ryzen 7 (Zen 3)', 8, 16, 1900, 'Cezanne', 'FP6'),
  (24, 'AMD EPYC 7763', 'AMD EPYC 7763 64-Core Processor', 'AMD EPYC (Zen 3)', 64, 128, 2450, 'Milan', 'SP3'),
  (25, 'AMD EPYC 9654', 'AMD EPYC 9654 96-Core Processor', 'AMD EPYC (Zen 4)', 96, 192, 2400, 'Genoa', 'SP5');

INSERT INTO processor_identifiers VALUES
  (1, 'AMD EPYC'),
  -- CPUID brands are matched exactly, trailing blanks included.
  (26, 'Oxide Virtual Turin-like Processor             '),
  (2, 'Intel(R) Core(TM) i7-8700K CPU @ 3.70GHz'),
  (3, 'Intel(R) Core(TM) i9-9900K CPU @ 3.60GHz'),
  (4, 'Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz'),
  (5, 'Intel(R) Core(TM) i7-8750H CPU @ 2.20GHz'),
  (6, 'Intel(R) Core(TM) i9-8950HK CPU @ 2.90GHz'),
  (7, '11th Gen Intel(R) Core(TM) i5-1135G7 @ 2.40GHz'),
  (8, '11th Gen Intel(R) Core(TM) i7-1165G7 @ 2.80GHz'),
  (9, '12th Gen Intel(R) Core(TM) i5-12600K'),
  (10, '12th Gen Intel(R) Core(TM) i7-12700K'),
  (11, '13th Gen Intel(R) Core(TM) i9-13900K'),
  (12, 'Intel(R) Xeon(R) W-2140B CPU @ 3.20GHz'),
  (13, 'Intel(R) Xeon(R) Gold 6248 CPU @ 2.50GHz'),
  (14, 'Intel(R) Core(TM) i7-7700HQ CPU @ 2.80GHz'),
  (15, 'Intel(R) Core(TM) i5-7360U CPU @ 2.30GHz'),
  (16, 'AMD Ryzen 5 3600 6-Core Processor'),
  (17, 'AMD Ryzen 7 3700X 8-Core Processor'),
  (18, 'AMD Ryzen 5 5600X 6-Core Processor'),
  (19, 'AMD Ryzen 7 5800X 8-Core Processor'),
  (20, 'AMD Ryzen 9 5950X 16-Core Processor'),
  (21, 'AMD Ryzen 7 7700X 8-Core Processor'),
  (22, 'AMD Ryzen 9 7950X 16-Core Processor'),
  (23, 'AMD Ryzen 7 PRO 5850U with Radeon Graphics'),
  (24, 'AMD EPYC 7763 64-Core Processor'),
  (25, 'AMD EPYC 9654 96-Core Processor');

-- Machine names by firmware model identifier and processor: Macs by their model
-- identifiers, PCs and virtual machines by their firmware product names.
INSERT INTO macs VALUES
  (1, 'MacBook Pro (13-inch, 2017)', 'MacBook Pro (13-inch, 2017, Two Thunderbolt 3 ports)', 'MacBook Pro (13-inch)', 'MacBookPro14,1', 15),
  (2, 'MacBook Pro (15-inch, 2017)', 'MacBook Pro (15-inch, 2017)', 'MacBook Pro (15-inch)', 'MacBookPro14,3', 14),
  (3, 'MacBook Pro (15-inch, 2018)', 'MacBook Pro (15-inch, 2018)', 'MacBook Pro (15-inch)', 'MacBookPro15,1', 5),
  (4, 'MacBook Pro (15-inch, 2018)', 'MacBook Pro (15-inch, 2018)', 'MacBook Pro (15-inch)', 'MacBookPro15,1', 6),
  (5, 'iMac (Retina 5K, 27-inch, 2019)', 'iMac (Retina 5K, 27-inch, 2019)', 'iMac (27-inch)', 'iMac19,1', 3),
  (6, 'iMac Pro (2017)', 'iMac Pro (2017)', 'iMac Pro', 'iMacPro1,1', 12),
  (7, 'QEMU virtual machine', 'Virtual machine on QEMU/KVM (Q35 chipset)', 'Virtual machine', 'Standard PC (Q35 + ICH9, 2009)', 1),
  (8, 'QEMU virtual machine', 'Virtual machine on QEMU/KVM (i440FX chipset)', 'Virtual machine', 'Standard PC (i440FX + PIIX, 1996)', 1),
  (9, 'Lenovo ThinkPad T14 Gen 2', 'Lenovo ThinkPad T14 Gen 2 (AMD)', 'ThinkPad T14', 'ThinkPad T14 Gen 2a', 23);

INSERT INTO ios_devices VALUES
  (1, 'iPhone 8', 'iPhone 8', 'iPhone 8', 'Apple A11 Bionic', 2390),
  (2, 'iPhone 8', 'iPhone 8 (GSM)', 'iPhone 8', 'Apple A11 Bionic', 2390),
  (3, 'iPhone X', 'iPhone X', 'iPhone X', 'Apple A11 Bionic', 2390),
  (4, 'iPad Pro (12.9-inch, 2nd generation)', 'iPad Pro (12.9-inch, 2nd generation)', 'iPad Pro', 'Apple A10X Fusion', 2380);
INSERT INTO ios_device_identifiers VALUES
  (1, 'iPhone10,1'), (2, 'iPhone10,4'), (3, 'iPhone10,3'), (4, 'iPad7,1');

INSERT INTO android_devices VALUES
  (1, 'Example Phone', 'An Android phone for the lookup rules', 'Example Phone', 23, 1900),
  (2, 'Example Phone (board X)', 'The same phone on a named board', 'Example Phone', 23, 1900);
INSERT INTO android_device_identifiers VALUES
  (1, 'EX-100', ''), (2, 'EX-100', 'boardx');
