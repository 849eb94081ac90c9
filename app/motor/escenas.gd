extends Node

# Las escenas de la historia: el fondo del escenario y el aviso a cada pieza
# de que empezó otra escena. Tolvo llena la lista al armar el proyecto.

const LISTA = [] # TOLVO_ESCENAS

var actual := 0
var _escenario: Node = null
# Una escena pedida antes de que el escenario estuviera listo, o -1.
var _pedida := -1


func empezar(escenario: Node) -> void:
	_escenario = escenario
	actual = _pedida if _pedida >= 0 else 0
	_pedida = -1
	_mostrar.call_deferred()


func ir_a(cual) -> void:
	var buscada: String = str(cual)
	for i in LISTA.size():
		if str(LISTA[i]["id"]) == buscada or str(LISTA[i]["nombre"]) == buscada:
			_ir(i)
			return


func siguiente() -> void:
	if LISTA.is_empty():
		return
	var desde: int = _pedida if _pedida >= 0 else actual
	_ir((desde + 1) % LISTA.size())


func nombre_actual() -> String:
	if LISTA.is_empty():
		return ""
	return str(LISTA[actual]["nombre"])


func _ir(indice: int) -> void:
	if (
		not is_instance_valid(_escenario)
		or not _escenario.is_inside_tree()
		or not _escenario.is_node_ready()
	):
		_pedida = indice
		return
	actual = indice
	_mostrar()


func _mostrar() -> void:
	if LISTA.is_empty() or not is_instance_valid(_escenario):
		return
	var datos: Dictionary = LISTA[actual]
	var fondo = _escenario.get_node_or_null("Telon")
	if fondo is ColorRect:
		fondo.color = datos["color"]
	var dibujo = _escenario.get_node_or_null("TelonImagen")
	if dibujo != null and dibujo.has_method("poner_imagen"):
		dibujo.poner_imagen(datos["imagen"])
	# Las piezas con código escrito a mano pueden no tener la función.
	for pieza in get_tree().get_nodes_in_group("obra"):
		if pieza.has_method("_empieza_escena"):
			pieza._empieza_escena(datos["id"])
