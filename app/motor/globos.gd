extends Node

# Los globos de diálogo y de pensamiento que aparecen arriba de las piezas.

const ANCHO_MAXIMO = 320.0
const LETRA = 28
const MARGEN = 14.0

const _BORDE = Color(0.55, 0.5, 0.6)
const _TINTA = Color(0.15, 0.12, 0.18)


# Un globo es hijo de su pieza pero se ubica solo: no gira ni se estira con ella.
class Globo:
	extends Node2D

	# Cuántas veces se le dio un texto; un reloj viejo no esconde uno nuevo.
	var marca := 0
	var _contenido := ""
	var _alto_pieza := 64.0
	var _pensamiento := false
	var _medido := Vector2.ZERO

	func _init() -> void:
		name = "Globo"
		top_level = true
		z_index = 100
		visible = false

	func poner(contenido: String, alto_pieza: float, pensamiento: bool) -> void:
		marca += 1
		_contenido = contenido
		if alto_pieza > 0.0:
			_alto_pieza = alto_pieza
		_pensamiento = pensamiento
		visible = not contenido.is_empty()
		var fuente: Font = ThemeDB.fallback_font
		_medido = fuente.get_multiline_string_size(
			contenido, HORIZONTAL_ALIGNMENT_LEFT, ANCHO_MAXIMO, LETRA
		)
		_medido.x = minf(_medido.x, ANCHO_MAXIMO)
		_ubicar()
		queue_redraw()

	func _esconder() -> void:
		visible = false

	func _process(_delta: float) -> void:
		if visible:
			_ubicar()

	func _ubicar() -> void:
		var duenio = get_parent()
		var donde := Vector2.ZERO
		var vertical := 1.0
		if duenio is Control:
			donde = (duenio as Control).get_global_rect().get_center()
		elif duenio is Node2D:
			donde = (duenio as Node2D).global_position
			vertical = absf((duenio as Node2D).global_scale.y)
		global_position = donde - Vector2(0.0, _alto_pieza / 2.0 * vertical + 6.0)

	func _draw() -> void:
		if _contenido.is_empty():
			return
		var w: float = _medido.x
		var h: float = _medido.y
		var caja := Rect2(-w / 2.0 - MARGEN, -h - 42.0, w + 2.0 * MARGEN, h + 2.0 * MARGEN)
		# La caja no se sale del escenario aunque la pieza esté en el borde.
		var izquierda: float = global_position.x + caja.position.x
		if izquierda < 4.0:
			caja.position.x += 4.0 - izquierda
		elif izquierda + caja.size.x > 956.0:
			caja.position.x -= izquierda + caja.size.x - 956.0
		var estilo := StyleBoxFlat.new()
		estilo.bg_color = Color.WHITE
		estilo.border_color = _BORDE
		estilo.set_border_width_all(3)
		estilo.set_corner_radius_all(22 if _pensamiento else 14)
		var abajo: float = caja.position.y + caja.size.y
		if _pensamiento:
			draw_style_box(estilo, caja)
			_burbujita(Vector2(0, -12), 5.0, 2.0)
			_burbujita(Vector2(4, -3), 3.0, 1.5)
		else:
			draw_style_box(estilo, caja)
			# La cola tapa el borde de la caja donde se une a ella.
			draw_colored_polygon(
				PackedVector2Array(
					[Vector2(-11, abajo - 2.0), Vector2(11, abajo - 2.0), Vector2.ZERO]
				),
				Color.WHITE
			)
			draw_line(Vector2(-8, abajo - 1.0), Vector2.ZERO, _BORDE, 2.0)
			draw_line(Vector2(8, abajo - 1.0), Vector2.ZERO, _BORDE, 2.0)
		var fuente: Font = ThemeDB.fallback_font
		var linea_base := Vector2(
			caja.position.x + MARGEN, caja.position.y + MARGEN + fuente.get_ascent(LETRA)
		)
		draw_multiline_string(
			fuente,
			linea_base,
			_contenido,
			HORIZONTAL_ALIGNMENT_LEFT,
			ANCHO_MAXIMO,
			LETRA,
			-1,
			_TINTA
		)

	func _burbujita(centro: Vector2, radio: float, grosor: float) -> void:
		draw_circle(centro, radio, Color.WHITE)
		draw_arc(centro, radio, 0.0, TAU, 24, _BORDE, grosor)


func _globo_de(nodo) -> Globo:
	if not is_instance_valid(nodo) or not (nodo is Node2D or nodo is Control):
		return null
	var globo: Globo = nodo.get_node_or_null("Globo") as Globo
	if globo == null:
		globo = Globo.new()
		nodo.add_child(globo)
	return globo


func _mostrar(nodo, contenido, alto, pensamiento: bool) -> Globo:
	var globo: Globo = _globo_de(nodo)
	if globo != null:
		globo.poner(str(contenido), float(alto), pensamiento)
	return globo


func decir(nodo, texto, alto = 64.0) -> void:
	_mostrar(nodo, texto, alto, false)


func pensar(nodo, texto, alto = 64.0) -> void:
	_mostrar(nodo, texto, alto, true)


func callar(nodo) -> void:
	_mostrar(nodo, "", 0.0, false)


func decir_un_rato(nodo, texto, segundos, alto = 64.0, pensando = false) -> Signal:
	var globo: Globo = _mostrar(nodo, texto, alto, bool(pensando))
	var reloj: SceneTreeTimer = get_tree().create_timer(maxf(float(segundos), 0.1))
	if globo != null:
		var vez: int = globo.marca
		reloj.timeout.connect(
			func():
				if is_instance_valid(globo) and globo.marca == vez:
					globo._esconder()
		)
	return reloj.timeout
