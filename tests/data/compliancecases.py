#!/usr/bin/python3
"""Writes compliance.cases: spectra judged against the harmonic limits, one JSON object a line,
with every limit, value, total and verdict worked out here in python3, independently of the
program: the tables are typed in again below from the published values, and the even rules,
bands, table and row choices are this script's own.

Run it from anywhere: python3 tests/data/compliancecases.py > tests/data/compliance.cases
"""
import cmath
import json
import math

INF = float("inf")

# IEEE 519 Tables 2, 3, 4 (both editions): rows (r from, r below, odd limits by band, TDD).
IEEE_CURRENT = {
    "Table 2": [(0, 20, [4.0, 2.0, 1.5, 0.6, 0.3], 5.0),
                (20, 50, [7.0, 3.5, 2.5, 1.0, 0.5], 8.0),
                (50, 100, [10.0, 4.5, 4.0, 1.5, 0.7], 12.0),
                (100, 1000, [12.0, 5.5, 5.0, 2.0, 1.0], 15.0),
                (1000, INF, [15.0, 7.0, 6.0, 2.5, 1.4], 20.0)],
    "Table 3": [(0, 20, [2.0, 1.0, 0.75, 0.3, 0.15], 2.5),
                (20, 50, [3.5, 1.75, 1.25, 0.5, 0.25], 4.0),
                (50, 100, [5.0, 2.25, 2.0, 0.75, 0.35], 6.0),
                (100, 1000, [6.0, 2.75, 2.5, 1.0, 0.5], 7.5),
                (1000, INF, [7.5, 3.5, 3.0, 1.25, 0.7], 10.0)],
    "Table 4": [(0, 25, [1.0, 0.5, 0.38, 0.15, 0.1], 1.5),
                (25, 50, [2.0, 1.0, 0.75, 0.3, 0.15], 2.5),
                (50, INF, [3.0, 1.5, 1.15, 0.45, 0.22], 3.75)],
}
SYSTEMS = {"Table 2": "120 V through 69 kV", "Table 3": "above 69 kV through 161 kV",
           "Table 4": "above 161 kV"}
IEEE_VOLTAGE = [(1, "V ≤ 1.0 kV", 5.0, 8.0), (69, "1 kV < V ≤ 69 kV", 3.0, 5.0),
                (161, "69 kV < V ≤ 161 kV", 1.5, 2.5), (INF, "161 kV < V", 1.0, 1.5)]

CLASS_A = {2: 1.08, 3: 2.30, 4: 0.43, 5: 1.14, 6: 0.30, 7: 0.77, 9: 0.40, 11: 0.33, 13: 0.21}
for h in range(15, 40, 2):
    CLASS_A[h] = 0.15 * 15 / h
for h in range(8, 41, 2):
    CLASS_A[h] = 0.23 * 8 / h
CLASS_D_MA_PER_W = {3: 3.4, 5: 1.9, 7: 1.0, 9: 0.5, 11: 0.35}
for h in range(13, 40, 2):
    CLASS_D_MA_PER_W[h] = 3.85 / h
EN50160 = {2: 2.0, 3: 5.0, 4: 1.0, 5: 6.0, 7: 5.0, 9: 1.5, 11: 3.5, 13: 3.0, 15: 0.5, 17: 2.0,
           19: 1.5, 21: 0.5, 23: 1.5, 25: 1.5}
for h in range(6, 25, 2):
    EN50160[h] = 0.5


def band(h):
    return 0 if h < 11 else 1 if h < 17 else 2 if h < 23 else 3 if h < 35 else 4


def ieee_current_limit(odd, edition, h):
    if h % 2:
        return odd[band(h)]
    if edition == "2014":
        return odd[band(h)] * 0.25
    return odd[band(h)] * (0.5 if h <= 6 else 1.0)


def rss(moduli, first, last):
    return math.sqrt(sum(moduli[h] ** 2 for h in range(first, last + 1) if h < len(moduli)))


def harmonics(rows):
    return [[h, v, lim, v <= lim] for h, v, lim in rows]


def verdict(rows, total):
    ok = all(r[3] for r in rows) and (total is None or total["pass"])
    return "pass" if ok else "fail"


def ieee_current(case, moduli, n):
    edition = case["standard"][-4:]
    il, kv = case["il"], case["kv"]
    name = "Table 2" if kv <= 69 else "Table 3" if kv <= 161 else "Table 4"
    table = IEEE_CURRENT[name]
    if case.get("generation"):
        row = table[0]
    else:
        r = case["isc"] / il
        row = next(row for row in table if r < row[1])
    words = (("Isc/IL < %g" % row[1]) if row[0] == 0 else
             ("Isc/IL ≥ %g" % row[0]) if row[1] == INF else
             ("%g ≤ Isc/IL < %g" % (row[0], row[1])))
    text = "IEEE 519-%s %s (%s), row %s" % (edition, name, SYSTEMS[name], words)
    if case.get("generation"):
        text += " (power generation equipment)"
    last = min(n, 50)
    rows = harmonics((h, moduli[h] / il * 100, ieee_current_limit(row[2], edition, h))
                     for h in range(2, last + 1))
    total = {"name": "TDD", "value": rss(moduli, 2, last) / il * 100, "limit": row[3]}
    total["pass"] = total["value"] <= total["limit"]
    notes = ["Snapshot"] + (["OrdersChecked %d 50" % n] if n < 50 else [])
    notes += ["Generation"] if case.get("generation") else []
    notes += ["DcOffset"] if moduli[0] != 0 else []
    return text, "%", rows, total, notes


def ieee_voltage(case, moduli, n):
    kv, v1 = case["kv"], moduli[1]
    upto, words, individual, thd = next(row for row in IEEE_VOLTAGE if kv <= row[0])
    text = "IEEE 519-%s Table 1, row %s" % (case["standard"][-4:], words)
    last = min(n, 50)
    rows = harmonics((h, moduli[h] / v1 * 100, individual) for h in range(2, last + 1))
    total = {"name": "THD", "value": rss(moduli, 2, last) / v1 * 100, "limit": thd}
    total["pass"] = total["value"] <= total["limit"]
    return text, "%", rows, total, ["Snapshot"] + (["OrdersChecked %d 50" % n] if n < 50 else [])


def iec(case, moduli, n):
    cls, i1 = case["class"], moduli[1]
    last = min(n, 40)
    if cls in "AB":
        factor = 1.5 if cls == "B" else 1.0
        limits = {h: CLASS_A[h] * factor for h in CLASS_A}
        text = "IEC 61000-3-2 %s, class %s" % ("Table 1" if cls == "A" else
                                               "Table 1 x 1.5 (7.2)", cls)
    elif cls == "C":
        limits = {2: 2, 3: 30 * case["lambda"], 5: 10, 7: 7, 9: 5}
        limits.update({h: 3 for h in range(11, 40, 2)})
        text = "IEC 61000-3-2 Table 2, class C"
    else:
        limits = {h: min(CLASS_D_MA_PER_W[h] * case["watts"] / 1000, CLASS_A[h])
                  for h in CLASS_D_MA_PER_W}
        text = "IEC 61000-3-2 Table 3, class D"
    value = (lambda h: moduli[h] / i1 * 100) if cls == "C" else (lambda h: moduli[h])
    rows = harmonics((h, value(h), limits[h]) for h in range(2, last + 1) if h in limits)
    notes = ["Snapshot"] + (["OrdersChecked %d 40" % n] if n < 40 else [])
    notes += ["AboveSixteenAmps %g" % i1] if i1 > 16 else []
    if cls == "D" and not 75 < case["watts"] <= 600:
        notes += ["ClassDPower %g" % case["watts"]]
    return text, ("%" if cls == "C" else "A"), rows, None, notes


def en50160(case, moduli, n):
    v1 = moduli[1]
    rows = harmonics((h, moduli[h] / v1 * 100, EN50160[h]) for h in range(2, min(n, 25) + 1))
    thd_last = min(n, 40)
    total = {"name": "THD", "value": rss(moduli, 2, thd_last) / v1 * 100, "limit": 8.0}
    total["pass"] = total["value"] <= total["limit"]
    notes = ["Snapshot"] + (["OrdersChecked %d 25" % n] if n < 25 else [])
    notes += ["TotalOrders %d 40" % thd_last] if thd_last < 40 else []
    return "EN 50160 Table 1, THD by 4.2.4", "%", rows, total, notes


def positive(case, key, at_most=None):
    if key not in case:
        return "Missing"
    x = case[key]
    return "OutOfRange" if not x > 0 or (at_most is not None and x > at_most) else None


def refusal(case, moduli):
    std, q = case["standard"], case["quantity"]
    if any(isinstance(z, str) for z in sum(case["spectrum"], [])):
        return "NotFinite"
    checks = []
    if std.startswith("ieee519") and q == "current":
        checks = [("il", "IL", None)] + ([] if case.get("generation") else [("isc", "Isc", None)])
        checks += [("kv", "BusKv", None)]
    elif std.startswith("ieee519"):
        checks = [("kv", "BusKv", None)]
    elif std == "iec61000-3-2":
        if q != "current":
            return "WrongQuantity"
        if "class" not in case:
            return "Missing Class"
        checks = {"C": [("lambda", "Lambda", 1)], "D": [("watts", "Watts", None)]}.get(
            case["class"], [])
    elif q != "voltage":
        return "WrongQuantity"
    for key, name, at_most in checks:
        kind = positive(case, key, at_most)
        if kind:
            return kind + " " + name
    needs_v1 = q == "voltage" or case.get("class") == "C"
    return "NoFundamental" if needs_v1 and moduli[1] == 0 else None


def evaluate(case):
    moduli = [0 if any(isinstance(p, str) for p in z) else abs(complex(*z))
              for z in case["spectrum"]]
    n = len(moduli) - 1
    refused = refusal(case, moduli)
    if refused:
        return {"refusal": refused}
    std, q = case["standard"], case["quantity"]
    check = (ieee_current if std.startswith("ieee519") and q == "current" else
             ieee_voltage if std.startswith("ieee519") else
             iec if std == "iec61000-3-2" else en50160)
    text, unit, rows, total, notes = check(case, moduli, n)
    return {"verdict": verdict(rows, total), "table": text, "unit": unit, "total": total,
            "harmonics": rows, "notes": notes}


def spectrum(fundamental, moduli, n, dc=0.0):
    """Orders 0 to n; order h of `moduli` (a dict or a function of h) at an angle of its own."""
    out = [[dc, 0.0], [fundamental, 0.0]]
    for h in range(2, n + 1):
        m = moduli(h) if callable(moduli) else moduli.get(h, 0.0)
        z = cmath.rect(m, 0.7 * h)
        out.append([z.real, z.imag])
    return out[:n + 1]


def falling(scale, power=1.5):
    """Every order present, falling as 1/h^power: passes some limits and fails others."""
    return lambda h: scale / h ** power


# A six-pulse drive's current at the PCC, A (IL 100 A): the characteristic orders 6k +- 1 and
# the small even orders an unbalanced supply brings.
DRIVE = {2: 1.2, 4: 2.0, 5: 6.0, 7: 3.2, 11: 2.2, 13: 1.5, 17: 0.8, 19: 0.6, 23: 0.45, 25: 0.4}
# A supply voltage, V, on 230 V.
SUPPLY = {2: 2.0, 3: 9.0, 4: 1.5, 5: 11.0, 7: 9.0, 9: 2.0, 11: 6.0, 13: 5.0, 15: 0.9, 17: 3.0,
          19: 2.5, 21: 0.8, 23: 2.5, 25: 2.0}
# A small power supply's input current, A (a capacitor-input rectifier).
PSU = {3: 0.8, 5: 0.6, 7: 0.4, 9: 0.25, 11: 0.12, 13: 0.08, 15: 0.05, 17: 0.04, 19: 0.03,
       21: 0.02, 23: 0.02, 25: 0.01}


def cases():
    out = []

    def add(name, **case):
        out.append(dict(name=name, **case))

    # Every row of every current table, both editions: r in the row, the falling spectrum at 50.
    mid = {"Table 2": [10, 35, 75, 500, 2000], "Table 3": [10, 35, 75, 500, 2000],
           "Table 4": [10, 35, 75]}
    kv = {"Table 2": 13.8, "Table 3": 115, "Table 4": 230}
    for edition in ("2014", "2022"):
        for table, ratios in mid.items():
            for row, r in enumerate(ratios):
                add("Ieee%sCurrent%sRow%d" % (edition, table.replace(" ", ""), row + 1),
                    standard="ieee519-" + edition, quantity="current", il=100.0, isc=100.0 * r,
                    kv=kv[table], spectrum=spectrum(95, falling(12), 50))
    # The drive at 480 V with Isc/IL 35: fails 2014 at order 4 (25 %), passes 2022 (50 %).
    for edition in ("2014", "2022"):
        add("SixPulseDrive480V%s" % edition, standard="ieee519-" + edition, quantity="current",
            il=100.0, isc=3500.0, kv=0.48, spectrum=spectrum(92, DRIVE, 25))
        # Even orders above 6: 25 % of the band (2014) against the whole band (2022).
        add("EvenOrdersAboveSix%s" % edition, standard="ieee519-" + edition, quantity="current",
            il=100.0, isc=3500.0, kv=0.48, spectrum=spectrum(92, {8: 3.0, 12: 1.0, 36: 0.4}, 50))
    # The boundaries of r: each bound belongs to the row above it.
    for name, r, table in [("RatioJustBelow20", 19.999, "Table 2"), ("RatioAt20", 20, "Table 2"),
                           ("RatioAt50", 50, "Table 2"), ("RatioAt100", 100, "Table 2"),
                           ("RatioJustBelow1000", 999.99, "Table 2"),
                           ("RatioAt1000", 1000, "Table 2"),
                           ("Table4RatioJustBelow25", 24.999, "Table 4"),
                           ("Table4RatioAt25", 25, "Table 4"), ("Table4RatioAt50", 50, "Table 4")]:
        add(name, standard="ieee519-2014", quantity="current", il=40.0, isc=40.0 * r,
            kv=kv[table], spectrum=spectrum(40, falling(3), 50))
    # The boundaries of the bus voltage for the current tables.
    for name, volts in [("BusAt69kVIsTable2", 69), ("BusJustAbove69kVIsTable3", 69.0001),
                        ("BusAt161kVIsTable3", 161), ("BusJustAbove161kVIsTable4", 161.0001),
                        ("BusAt120VIsTable2", 0.12)]:
        add(name, standard="ieee519-2022", quantity="current", il=40.0, isc=1200.0, kv=volts,
            spectrum=spectrum(40, falling(3), 50))
    # Generation equipment: the first row whatever r is, Isc not needed.
    add("GenerationTakesTheFirstRow", standard="ieee519-2014", quantity="current", il=100.0,
        isc=50000.0, kv=13.8, generation=True, spectrum=spectrum(100, falling(6), 50))
    add("GenerationNeedsNoIsc", standard="ieee519-2022", quantity="current", il=100.0, kv=230,
        generation=True, spectrum=spectrum(100, falling(2), 50))
    add("DcOffsetIsNoted", standard="ieee519-2014", quantity="current", il=100.0, isc=3500.0,
        kv=0.48, spectrum=spectrum(92, DRIVE, 50, dc=0.5))
    # N below the standard's highest order: orders 2 to N only, said in a note.
    add("CurrentAtFourOrders", standard="ieee519-2022", quantity="current", il=100.0,
        isc=3500.0, kv=0.48, spectrum=spectrum(92, DRIVE, 4))
    add("CurrentAtThirteenOrders", standard="ieee519-2014", quantity="current", il=100.0,
        isc=3500.0, kv=0.48, spectrum=spectrum(92, DRIVE, 13))
    # Voltage, Table 1: each row, and each bound belongs to the row below it.
    for name, volts in [("VoltageLowBus", 0.48), ("VoltageAt1kV", 1.0),
                        ("VoltageJustAbove1kV", 1.0001), ("VoltageMediumBus", 13.8),
                        ("VoltageAt69kV", 69), ("VoltageJustAbove69kV", 69.0001),
                        ("VoltageAt161kV", 161), ("VoltageHighBus", 345)]:
        add(name, standard="ieee519-2014", quantity="voltage", kv=volts,
            spectrum=spectrum(277, falling(20, 1.2), 50))
    add("Voltage2022AtEightOrders", standard="ieee519-2022", quantity="voltage", kv=0.48,
        spectrum=spectrum(277, {3: 5.0, 5: 12.0, 7: 9.0}, 8))
    # IEC 61000-3-2: each class.
    add("ClassAPowerSupply", standard="iec61000-3-2", quantity="current", **{"class": "A"},
        spectrum=spectrum(1.2, PSU, 40))
    add("ClassAFailsAtThird", standard="iec61000-3-2", quantity="current", **{"class": "A"},
        spectrum=spectrum(4.0, falling(2.8, 0.9), 40))
    add("ClassBIsOneAndAHalfA", standard="iec61000-3-2", quantity="current", **{"class": "B"},
        spectrum=spectrum(4.0, falling(2.8, 0.9), 40))
    add("ClassCLighting", standard="iec61000-3-2", quantity="current", **{"class": "C"},
        **{"lambda": 0.95}, spectrum=spectrum(0.5, {2: 0.005, 3: 0.13, 5: 0.04, 7: 0.03,
                                                     9: 0.03, 11: 0.02, 13: 0.012}, 40))
    add("ClassCLowPowerFactor", standard="iec61000-3-2", quantity="current", **{"class": "C"},
        **{"lambda": 0.5}, spectrum=spectrum(0.5, {2: 0.005, 3: 0.13, 5: 0.04, 7: 0.03}, 40))
    add("ClassDAt200W", standard="iec61000-3-2", quantity="current", **{"class": "D"},
        watts=200.0, spectrum=spectrum(1.0, PSU, 40))
    add("ClassDAt600WCappedByClassA", standard="iec61000-3-2", quantity="current",
        **{"class": "D"}, watts=600.0, spectrum=spectrum(2.8, falling(2.0, 1.1), 40))
    add("ClassDBelow75WIsNoted", standard="iec61000-3-2", quantity="current", **{"class": "D"},
        watts=50.0, spectrum=spectrum(0.3, falling(0.1), 40))
    add("ClassDAbove600WIsNoted", standard="iec61000-3-2", quantity="current", **{"class": "D"},
        watts=900.0, spectrum=spectrum(4.0, falling(0.5), 40))
    add("ClassAAbove16AIsNoted", standard="iec61000-3-2", quantity="current", **{"class": "A"},
        spectrum=spectrum(20.0, PSU, 40))
    add("ClassAAtFourOrders", standard="iec61000-3-2", quantity="current", **{"class": "A"},
        spectrum=spectrum(1.2, PSU, 4))
    add("ClassAAtFiftyOrdersStopsAt40", standard="iec61000-3-2", quantity="current",
        **{"class": "A"}, spectrum=spectrum(1.2, falling(3.0, 2.0), 50))
    # EN 50160.
    add("En50160SupplyFails", standard="en50160", quantity="voltage",
        spectrum=spectrum(230, SUPPLY, 40))
    add("En50160SupplyPasses", standard="en50160", quantity="voltage",
        spectrum=spectrum(230, {h: v * 0.4 for h, v in SUPPLY.items()}, 40))
    add("En50160ThdStopsAt40", standard="en50160", quantity="voltage",
        spectrum=spectrum(230, {3: 2.0, 45: 30.0}, 50))
    add("En50160AtFourOrders", standard="en50160", quantity="voltage",
        spectrum=spectrum(230, SUPPLY, 4))
    add("En50160AtThirtyOrders", standard="en50160", quantity="voltage",
        spectrum=spectrum(230, SUPPLY, 30))
    # Every refusal.
    drive = spectrum(92, DRIVE, 25)
    for name, extra in [("MissingIl", dict(isc=3500.0, kv=0.48)),
                        ("MissingIsc", dict(il=100.0, kv=0.48)),
                        ("MissingBusKv", dict(il=100.0, isc=3500.0)),
                        ("ZeroIl", dict(il=0.0, isc=3500.0, kv=0.48)),
                        ("NegativeIsc", dict(il=100.0, isc=-1.0, kv=0.48)),
                        ("ZeroBusKv", dict(il=100.0, isc=3500.0, kv=0.0))]:
        add("Refuses" + name, standard="ieee519-2014", quantity="current", spectrum=drive,
            **extra)
    add("RefusesVoltageWithoutBusKv", standard="ieee519-2022", quantity="voltage",
        spectrum=spectrum(277, SUPPLY, 25))
    add("RefusesVoltageWithoutFundamental", standard="ieee519-2022", quantity="voltage", kv=0.48,
        spectrum=spectrum(0, SUPPLY, 25))
    add("RefusesIecVoltage", standard="iec61000-3-2", quantity="voltage", **{"class": "A"},
        spectrum=spectrum(230, SUPPLY, 40))
    add("RefusesIecWithoutClass", standard="iec61000-3-2", quantity="current",
        spectrum=spectrum(1.2, PSU, 40))
    add("RefusesClassCWithoutLambda", standard="iec61000-3-2", quantity="current",
        **{"class": "C"}, spectrum=spectrum(0.5, PSU, 40))
    add("RefusesClassCLambdaAboveOne", standard="iec61000-3-2", quantity="current",
        **{"class": "C"}, **{"lambda": 1.2}, spectrum=spectrum(0.5, PSU, 40))
    add("RefusesClassCWithoutFundamental", standard="iec61000-3-2", quantity="current",
        **{"class": "C"}, **{"lambda": 0.9}, spectrum=spectrum(0, PSU, 40))
    add("RefusesClassDWithoutWatts", standard="iec61000-3-2", quantity="current",
        **{"class": "D"}, spectrum=spectrum(1.0, PSU, 40))
    add("RefusesClassDZeroWatts", standard="iec61000-3-2", quantity="current", **{"class": "D"},
        watts=0.0, spectrum=spectrum(1.0, PSU, 40))
    add("RefusesEn50160Current", standard="en50160", quantity="current",
        spectrum=spectrum(230, SUPPLY, 40))
    add("RefusesEn50160WithoutFundamental", standard="en50160", quantity="voltage",
        spectrum=spectrum(0, SUPPLY, 40))
    infinite = spectrum(92, DRIVE, 25)
    infinite[5] = ["inf", 0.0]
    add("RefusesAnInfiniteComponent", standard="ieee519-2014", quantity="current", il=100.0,
        isc=3500.0, kv=0.48, spectrum=infinite)
    nan = spectrum(230, SUPPLY, 25)
    nan[3] = [0.0, "nan"]
    add("RefusesANaNComponent", standard="en50160", quantity="voltage", spectrum=nan)
    return out


if __name__ == "__main__":
    print("# Spectra judged against the harmonic limits, one JSON object a line: the case, and")
    print("# \"expected\", worked out independently by compliancecases.py (python3) beside it.")
    for case in cases():
        case["expected"] = evaluate(case)
        print(json.dumps(case, ensure_ascii=False, separators=(",", ":")))
