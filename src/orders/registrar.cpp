// Purchase orders.
