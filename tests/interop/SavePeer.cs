// The .NET side of the save-file interop tests: writes and reads GameConfiguration snapshots with the runtime's own
// BinaryFormatter. Compiled into an assembly named CoilArena, the default library name the game writes.
//
//   SavePeer write OUT FIELDS                  snapshot from FIELDS (name=value lines) into OUT
//   SavePeer write-variant KIND OUT FIELDS     the same snapshot in another legal form (see WriteVariant)
//   SavePeer read FILE                         prints the snapshot in FILE as name=value lines
//   SavePeer read-bind FILE                    the same, resolving the class whatever library the file names
//
// Integers are decimal, reals the hex of their 32 bits (exact), savedTime the hex of its UTF-8 bytes or <null>.
// Exit 0, or 3 with the exception's message on stderr.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Remoting.Messaging;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class GameConfiguration {
    public int persistantCoins;
    public int totalGamesPlayed;
    public int totalKills;
    public float totalPlayTime;
    public int bestScore;
    public float bestSurvivaltime;
    public int currentLevelScore;
    public float currentLevelTime;
    public string savedTime;
    public int daysPassed;
    public int skinPrefValue;
    public int groundValue;
    public int check0, check1, check2, check3, check4, check5, check6, check7, check8, check9, check10, check11,
        check12, check13;
    public int oneTimeChecker;
}

[Serializable]
public struct Marker {
    public int number;
    public string label;
    public Marker(int n, string l) { number = n; label = l; }
}

// Resolves GameConfiguration from this program whatever library the stream names.
public class AnyLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        return Type.GetType(typeName + ", " + Assembly.GetExecutingAssembly().FullName);
    }
}

public static class SavePeer {
    static FieldInfo[] Fields() {
        // Declaration order, which is the member order of the class record.
        var fields = typeof(GameConfiguration).GetFields(BindingFlags.Public | BindingFlags.Instance);
        Array.Sort(fields, (a, b) => a.MetadataToken.CompareTo(b.MetadataToken));
        return fields;
    }

    static string Hex(byte[] bytes) {
        var sb = new StringBuilder();
        foreach (byte b in bytes) sb.Append(b.ToString("x2"));
        return sb.ToString();
    }

    static byte[] FromHex(string hex) {
        var bytes = new byte[hex.Length / 2];
        for (int i = 0; i < bytes.Length; ++i) bytes[i] = byte.Parse(hex.Substring(2 * i, 2), NumberStyles.HexNumber);
        return bytes;
    }

    static GameConfiguration Parse(string fieldsFile) {
        var config = new GameConfiguration();
        foreach (string line in File.ReadAllLines(fieldsFile, new UTF8Encoding(false))) {
            if (line.Length == 0) continue;
            int eq = line.IndexOf('=');
            string name = line.Substring(0, eq), value = line.Substring(eq + 1);
            FieldInfo field = typeof(GameConfiguration).GetField(name);
            if (field == null) throw new ArgumentException("no field " + name);
            if (field.FieldType == typeof(int)) {
                field.SetValue(config, int.Parse(value, CultureInfo.InvariantCulture));
            } else if (field.FieldType == typeof(float)) {
                uint bits = uint.Parse(value, NumberStyles.HexNumber);
                field.SetValue(config, BitConverter.ToSingle(BitConverter.GetBytes(bits), 0));
            } else {
                string text = value == "<null>" ? null : new UTF8Encoding(false, true).GetString(FromHex(value));
                field.SetValue(config, text);
            }
        }
        return config;
    }

    static void Print(GameConfiguration config) {
        var output = new StreamWriter(Console.OpenStandardOutput(), new UTF8Encoding(false));
        foreach (FieldInfo field in Fields()) {
            object value = field.GetValue(config);
            string text;
            if (field.FieldType == typeof(int)) {
                text = ((int)value).ToString(CultureInfo.InvariantCulture);
            } else if (field.FieldType == typeof(float)) {
                text = BitConverter.ToUInt32(BitConverter.GetBytes((float)value), 0).ToString("x8");
            } else {
                text = value == null ? "<null>" : Hex(new UTF8Encoding(false).GetBytes((string)value));
            }
            output.Write(field.Name + "=" + text + "\n");
        }
        output.Flush();
    }

    // Other legal forms of the same snapshot, as the runtime writes them:
    //   types-when-needed  class records without member types (ClassWithMembers), raw member values
    //   headers            remoting headers before the snapshot: arrays of every kind, null runs, typed
    //                      primitives, a structure, and a second GameConfiguration (a ClassWithId record) whose
    //                      savedTime is a reference to the snapshot's string
    static void WriteVariant(string kind, string outFile, GameConfiguration config) {
        var formatter = new BinaryFormatter();
        using (var stream = File.Create(outFile)) {
            if (kind == "types-when-needed") {
                formatter.TypeFormat = FormatterTypeStyle.TypesWhenNeeded;
                formatter.Serialize(stream, config);
            } else if (kind == "headers") {
                var second = new GameConfiguration();
                second.persistantCoins = -9;
                second.savedTime = config.savedTime;
                var nulls = new object[300];
                nulls[7] = 7;
                nulls[8] = "x";
                var headers = new Header[] {
                    new Header("second", second), new Header("text", config.savedTime), new Header("number", 42),
                    new Header("nulls", nulls), new Header("ints", new int[] { 1, 2, 3 }),
                    new Header("strings", new string[] { "p", null, config.savedTime }),
                    new Header("when", new DateTime(2024, 1, 2, 3, 4, 5, DateTimeKind.Utc)),
                    new Header("money", 1.5m), new Header("letter", '\u00e9'), new Header("double", 2.5),
                    new Header("span", TimeSpan.FromSeconds(3)), new Header("grid", new int[2, 3]),
                    new Header("jagged", new int[][] { new int[] { 1 }, null }),
                    new Header("marker", new Marker(3, "q")),
                    new Header("markers", new Marker[] { new Marker(1, "a"), new Marker(2, config.savedTime) }),
                    new Header("flag", true), new Header("byte", (byte)9), new Header("long", 1L << 40),
                    new Header("uint", 7u), new Header("sbyte", (sbyte)-3), new Header("ushort", (ushort)5),
                    new Header("ulong", 9ul), new Header("short", (short)-2), new Header("none", null),
                    new Header("objects", new object[] { second, null, null, 1.0f }),
                    new Header("floats", new float[] { 1.5f }), new Header("bytes", new byte[] { 1, 2 }),
                };
                formatter.Serialize(stream, config, headers);
            } else {
                throw new ArgumentException("no variant " + kind);
            }
        }
    }

    static GameConfiguration Read(string file, bool anyLibrary) {
        var formatter = new BinaryFormatter();
        if (anyLibrary) formatter.Binder = new AnyLibraryBinder();
        using (var stream = File.OpenRead(file)) return (GameConfiguration)formatter.Deserialize(stream);
    }

    public static int Main(string[] args) {
        try {
            switch (args[0]) {
                case "write":
                    using (var stream = File.Create(args[1])) new BinaryFormatter().Serialize(stream, Parse(args[2]));
                    return 0;
                case "write-variant": WriteVariant(args[1], args[2], Parse(args[3])); return 0;
                case "read": Print(Read(args[1], false)); return 0;
                case "read-bind": Print(Read(args[1], true)); return 0;
            }
            Console.Error.WriteLine("unknown command " + args[0]);
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
            return 3;
        }
    }
}
