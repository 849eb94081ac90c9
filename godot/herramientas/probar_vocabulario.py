#!/usr/bin/env python3
"""Prueba el vocabulario de godot/traduccion.json en el motor de verdad.

Uso:
  probar_vocabulario.py CORRER [--tipos]

CORRER es un programa que corre una carpeta de proyecto de Godot 4 y muestra
lo que el motor imprime (por ejemplo run-project.sh de godot-web, que recibe
la carpeta y los segundos).

Arma un proyecto cuyo guion usa, sobre un receptor con tipo, cada miembro que
"miembros" pone en cada clase, cada constante de "constantes" y cada función
de "funciones_globales". Nada de eso se ejecuta: el analizador del motor
rechaza al cargar un nombre que no conoce, y cada rechazo se informa con la
fila de la tabla que lo produjo. Sale con 1 si el motor rechazó algo.

Con --tipos, en cambio, prueba cada candidato de "metodos", "propiedades" y
"avisos" sobre cada tipo de valor (String, Vector2, Array...) y reescribe
tipos-del-motor.tsv con lo que el motor aceptó.
"""

import json
import os
import re
import subprocess
import sys
import tempfile

AQUI = os.path.dirname(os.path.abspath(__file__))
TABLA = os.path.join(AQUI, "..", "traduccion.json")
TIPOS = os.path.join(AQUI, "tipos-del-motor.tsv")

TIPOS_DE_VALOR = (
    "Nil bool int float String Vector2 Vector2i Rect2 Rect2i Vector3 Vector3i Transform2D "
    "Vector4 Vector4i Plane Quaternion AABB Basis Transform3D Projection Color StringName "
    "NodePath RID Callable Signal Dictionary Array PackedByteArray PackedInt32Array "
    "PackedInt64Array PackedFloat32Array PackedFloat64Array PackedStringArray "
    "PackedVector2Array PackedVector3Array PackedColorArray PackedVector4Array").split()

# Los singletons del motor no sirven de tipo: se los nombra directamente.
SINGLETONS = {"Input", "OS", "Time", "AudioServer", "ProjectSettings", "InputMap",
              "Geometry2D", "ResourceLoader", "ClassDB", "Engine", "DisplayServer"}

# Argumentos que el analizador acepta para cada función global.
ARGUMENTOS = {
    "float": "'1'", "int": "'1'", "abs": "-1", "str": "1", "smoothstep": "0.0, 1.0, 0.5",
    "ease": "0.5, 2.0", "randomize": "", "randf": "", "randf_range": "0.0, 1.0", "randi": "",
    "randi_range": "0, 1", "seed": "1", "rand_from_seed": "1", "acos": "0.5", "asin": "0.5",
    "atan": "0.5", "atan2": "1.0, 1.0", "char": "65", "load": "'res://main.gd'", "ord": "'a'",
    "cos": "1.0", "angle_difference": "0.0, 1.0", "pow": "2.0, 3.0", "is_zero_approx": "0.0",
    "is_finite": "1.0", "is_inf": "1.0", "print": "'x'", "is_instance_valid": "self",
    "exp": "1.0", "deg_to_rad": "1.0", "wrap": "5, 0, 3", "lerp_angle": "0.0, 1.0, 0.5",
    "log": "2.0", "clamp": "1, 0, 2", "max": "1, 2", "min": "1, 2", "push_warning": "'x'",
    "push_error": "'x'", "move_toward": "0.0, 1.0, 0.5", "snapped": "1.3, 0.5", "is_nan": "1.0",
    "inverse_lerp": "0.0, 1.0, 0.5", "rad_to_deg": "1.0", "sqrt": "2.0", "range": "3",
    "remap": "1.0, 0.0, 2.0, 0.0, 4.0", "pingpong": "3.0, 2.0", "round": "1.5", "floor": "1.5",
    "ceil": "1.5", "rotate_toward": "0.0, 1.0, 0.5", "lerp": "0.0, 1.0, 0.5", "sin": "1.0",
    "sign": "-1", "is_equal_approx": "1.0, 1.0", "tan": "1.0", "typeof": "1",
    "var_to_str": "1", "str_to_var": "'1'",
}
SIN_VALOR = {"randomize", "seed", "print", "push_warning", "push_error"}


def correr(correr_proyecto, guion):
    with tempfile.TemporaryDirectory(prefix="tolvo-vocabulario-") as carpeta:
        with open(os.path.join(carpeta, "project.godot"), "w") as archivo:
            archivo.write('config_version=5\n\n[application]\n\nconfig/name="vocabulario"\n'
                          'run/main_scene="res://main.tscn"\n')
        with open(os.path.join(carpeta, "main.tscn"), "w") as archivo:
            archivo.write('[gd_scene load_steps=2 format=3]\n\n'
                          '[ext_resource type="Script" path="res://main.gd" id="1"]\n\n'
                          '[node name="Main" type="Node2D"]\nscript = ExtResource("1")\n')
        with open(os.path.join(carpeta, "main.gd"), "w") as archivo:
            archivo.write("\n".join(guion) + "\n")
        salida = subprocess.run([correr_proyecto, carpeta, "20", "--headless"],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True, check=False).stdout
    if "vocabulario listo" not in salida and "Parse Error" not in salida:
        sys.exit("probar_vocabulario: el motor no cargó el guion:\n" + salida)
    errores = {}
    lineas = salida.splitlines()
    for i, linea in enumerate(lineas):
        m = re.match(r"\s*at: GDScript::reload \(res://main.gd:(\d+)\)", linea)
        if m and i > 0:
            errores.setdefault(int(m.group(1)), lineas[i - 1].strip())
    return errores


def final(guion):
    guion += ["", "func _ready():", "\tprint('vocabulario listo')", "\tget_tree().quit()"]
    return guion


def probar_tabla(correr_proyecto, tabla):
    guion = ["extends Node2D", ""]
    que = {}

    def agregar(linea, descripcion):
        guion.append(linea)
        que[len(guion)] = descripcion

    n = 0
    for clase in sorted(tabla["miembros"]):
        if clase in ("Nil", "bool", "int", "float"):
            continue
        receptor = clase if clase in SINGLETONS else "x"
        if clase == "GDScriptNativeClass":
            # Una clase del motor nombrada como valor, como Timer en Timer.new().
            receptor = "Timer"
            guion.append("func miembros_%d():" % n)
        elif clase not in SINGLETONS:
            guion.append("func miembros_%d(x: %s):" % (n, clase))
        else:
            guion.append("func miembros_%d():" % n)
        llamar = "()" if clase == "GDScriptNativeClass" else ""
        for miembro in tabla["miembros"][clase]:
            agregar("\tvar _m_%s = %s.%s%s" % (miembro, receptor, miembro, llamar),
                    "miembros %s.%s" % (clase, miembro))
        guion.append("")
        n += 1

    guion.append("func constantes():")
    for clase in sorted(tabla["constantes"]):
        for nuestra, del_motor in sorted(tabla["constantes"][clase].items()):
            agregar("\tvar _k_%d = %s.%s" % (len(guion), clase, del_motor),
                    "constantes %s %s → %s" % (clase, nuestra, del_motor))
    guion.append("")

    guion.append("func funciones():")
    for nuestra, del_motor in tabla["funciones_globales"].items():
        if del_motor not in ARGUMENTOS:
            sys.exit("probar_vocabulario: faltan argumentos de prueba para %s" % del_motor)
        llamado = "%s(%s)" % (del_motor, ARGUMENTOS[del_motor])
        if del_motor not in SIN_VALOR:
            llamado = "var _f_%d = %s" % (len(guion), llamado)
        agregar("\t" + llamado, "funciones_globales %s → %s" % (nuestra, del_motor))
    guion.append("")

    guion.append("func tipos_y_clases():")
    for tabla_de, filas in (("tipos", tabla["tipos"]), ("clases", tabla["clases"])):
        for nuestra, del_motor in sorted(filas.items()):
            if del_motor in SINGLETONS:
                continue
            # Las enumeraciones globales también sirven de tipo.
            agregar("\tvar _t_%d: %s" % (len(guion), del_motor),
                    "%s %s → %s" % (tabla_de, nuestra, del_motor))
    guion.append("")

    errores = correr(correr_proyecto, final(guion))
    for linea in sorted(errores):
        print("%s: %s" % (que.get(linea, "línea %d" % linea), errores[linea]))
    print("%d nombres probados, %d rechazados" % (len(que), len(errores)))
    return 1 if errores else 0


def probar_tipos(correr_proyecto, tabla):
    candidatos = sorted({c for clave in ("metodos", "propiedades", "avisos")
                         for lista in tabla[clave].values() for c in lista})
    guion = ["extends Node2D", ""]
    que = {}
    for tipo in TIPOS_DE_VALOR:
        if tipo == "Nil":
            continue
        guion.append("func prueba_%s(v: %s):" % (tipo, tipo))
        for candidato in candidatos:
            # En un Dictionary ".nombre" es una clave: solo el llamado dice si
            # el método existe.
            if tipo == "Dictionary":
                guion.append("\tv.%s()" % candidato)
            else:
                guion.append("\tvar _x_%s = v.%s" % (candidato, candidato))
            que[len(guion)] = (tipo, candidato)
        guion.append("")
    errores = correr(correr_proyecto, final(guion))
    aceptados = {}
    for linea, (tipo, candidato) in que.items():
        error = errores.get(linea)
        # Con el llamado, pocos argumentos también prueba que el método existe.
        if error is None or "Too few arguments" in error:
            aceptados.setdefault(tipo, []).append(candidato)
    with open(TIPOS, encoding="utf-8") as archivo:
        encabezado = [l for l in archivo.read().splitlines() if l.startswith("#")]
        archivo.seek(0)
        agregados = [l for l in archivo.read().splitlines()
                     if l and not l.startswith("#") and not l.startswith("tipo\t")
                     and l.split("\t")[0] not in TIPOS_DE_VALOR]
    filas = encabezado + ["tipo\tmiembros"]
    filas += ["%s\t%s" % (t, ",".join(sorted(aceptados.get(t, [])))) for t in TIPOS_DE_VALOR]
    filas += agregados
    with open(TIPOS, "w", encoding="utf-8", newline="\n") as archivo:
        archivo.write("\n".join(filas) + "\n")
    print("tipos-del-motor.tsv: %d miembros en %d tipos" %
          (sum(len(v) for v in aceptados.values()), len(aceptados)))
    return 0


def main():
    argumentos = [a for a in sys.argv[1:] if a != "--tipos"]
    if len(argumentos) != 1:
        sys.exit(__doc__)
    with open(TABLA, encoding="utf-8") as archivo:
        tabla = json.load(archivo)
    if "--tipos" in sys.argv[1:]:
        return probar_tipos(argumentos[0], tabla)
    return probar_tabla(argumentos[0], tabla)


if __name__ == "__main__":
    sys.exit(main())
