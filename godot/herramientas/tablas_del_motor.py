#!/usr/bin/env python3
"""Rehace las tablas "jerarquia" y "miembros" de godot/traduccion.json.

Uso: tablas_del_motor.py CLASES.tsv [TRADUCCION.json]

CLASES.tsv es la lista de clases que el motor mismo informa por ClassDB (una
fila por clase: clase, padre, métodos, propiedades y avisos que declara).
Los tipos de valor (String, Vector2, Array...) no están en ClassDB: salen de
tipos-del-motor.tsv, al lado de este archivo. El resto de la tabla de
traducción queda como está; las dos tablas se escriben en orden fijo, así
la misma entrada da siempre el mismo archivo.
"""

import collections
import json
import os
import sys

AQUI = os.path.dirname(os.path.abspath(__file__))


def leer_clases(ruta):
    clases = {}
    with open(ruta, encoding="utf-8") as archivo:
        filas = archivo.read().splitlines()
    encabezado = filas[0].split("\t")
    if encabezado[:2] != ["clase", "padre"]:
        sys.exit("tablas_del_motor: %s no empieza con clase, padre" % ruta)
    for fila in filas[1:]:
        if not fila.strip():
            continue
        campos = (fila.split("\t") + [""] * 5)[:5]
        clase, padre = campos[0], campos[1]
        declarados = set()
        for lista in campos[2:]:
            declarados.update(n for n in lista.split(",") if n)
        clases[clase] = (padre, declarados)
    return clases


def leer_tipos(ruta):
    tipos = collections.OrderedDict()
    with open(ruta, encoding="utf-8") as archivo:
        for fila in archivo.read().splitlines():
            if not fila or fila.startswith("#") or fila.startswith("tipo\t"):
                continue
            nombre, _, miembros = fila.partition("\t")
            tipos[nombre] = set(n for n in miembros.split(",") if n)
    return tipos


def ancestros(clase, jerarquia):
    vistos = []
    actual = jerarquia.get(clase, "")
    while actual and actual not in vistos:
        vistos.append(actual)
        actual = jerarquia.get(actual, "")
    return vistos


def candidatos(tabla):
    nombres = set()
    for clave in ("metodos", "propiedades", "avisos"):
        for lista in tabla.get(clave, {}).values():
            nombres.update(lista)
    return nombres


def armar(clases, tipos, tabla):
    jerarquia = {}
    declarados = {}
    for clase, (padre, miembros) in clases.items():
        jerarquia[clase] = padre
        declarados[clase] = set(miembros)
    for tipo, miembros in tipos.items():
        if tipo in clases:
            # Un agregado a una clase del motor, como "script" en Object.
            declarados[tipo] |= miembros
        else:
            jerarquia[tipo] = ""
            declarados[tipo] = set(miembros)

    usados = candidatos(tabla)
    miembros = {}
    for clase in sorted(jerarquia):
        propios = declarados[clase] & usados
        # Lo que ya declara un antecesor se queda allá: una clase lista solo
        # lo que agrega ella misma.
        for antecesor in ancestros(clase, jerarquia):
            propios -= declarados.get(antecesor, set())
        if propios:
            miembros[clase] = sorted(propios)

    faltan = sorted(n for n in usados if not any(n in m for m in miembros.values()))
    if faltan:
        sys.exit("tablas_del_motor: ninguna clase del motor tiene " + ", ".join(faltan))
    return (collections.OrderedDict((c, jerarquia[c]) for c in sorted(jerarquia)),
            collections.OrderedDict(miembros.items()))


def escribir(tabla, ruta):
    """Una fila por línea: el archivo se lee y se compara a mano."""
    def valor(v):
        return json.dumps(v, ensure_ascii=False)

    lineas = ["{"]
    claves = list(tabla)
    for i, clave in enumerate(claves):
        fin = "," if i + 1 < len(claves) else ""
        contenido = tabla[clave]
        if isinstance(contenido, dict) and contenido:
            lineas.append(" %s: {" % valor(clave))
            filas = list(contenido.items())
            for j, (k, v) in enumerate(filas):
                coma = "," if j + 1 < len(filas) else ""
                if isinstance(v, dict):
                    lineas.append("  %s: {" % valor(k))
                    internas = list(v.items())
                    for m, (kk, vv) in enumerate(internas):
                        lineas.append("   %s: %s%s" % (valor(kk), valor(vv),
                                                       "," if m + 1 < len(internas) else ""))
                    lineas.append("  }" + coma)
                else:
                    lineas.append("  %s: %s%s" % (valor(k), valor(v), coma))
            lineas.append(" }" + fin)
        else:
            lineas.append(" %s: %s%s" % (valor(clave), valor(contenido), fin))
    lineas.append("}")
    with open(ruta, "w", encoding="utf-8", newline="\n") as archivo:
        archivo.write("\n".join(lineas) + "\n")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    ruta_tabla = sys.argv[2] if len(sys.argv) == 3 else os.path.join(AQUI, "..", "traduccion.json")
    with open(ruta_tabla, encoding="utf-8") as archivo:
        tabla = json.load(archivo, object_pairs_hook=collections.OrderedDict)
    clases = leer_clases(sys.argv[1])
    tipos = leer_tipos(os.path.join(AQUI, "tipos-del-motor.tsv"))
    jerarquia, miembros = armar(clases, tipos, tabla)

    nueva = collections.OrderedDict()
    for clave, contenido in tabla.items():
        if clave == "jerarquia":
            contenido = jerarquia
        elif clave == "miembros":
            contenido = miembros
        nueva[clave] = contenido
    for clave, contenido in (("jerarquia", jerarquia), ("miembros", miembros)):
        if clave not in nueva:
            nueva[clave] = contenido
    escribir(nueva, ruta_tabla)
    total = sum(len(m) for m in miembros.values())
    print("jerarquia: %d filas; miembros: %d clases, %d miembros" % (len(jerarquia), len(miembros), total))


if __name__ == "__main__":
    main()
